#pragma once
// "Löschen von Umbuchungen": a transfer between own accounts is a booking on each of them. When one
// half is deleted or turned back into a plain booking, this dialog shows both halves and asks what
// becomes of the other one. It only asks; the caller carries the answer out.
#include "shell/global/uPXForm.h"

#include <QList>
#include <QString>

class QLabel;
class QPushButton;

namespace px {
struct TBuchungFelder;
}

namespace px::bookings {

// The answers (modal results).
namespace GegenbuchungAntwort {
constexpr int Abbrechen = 2, Zuruecksetzen = 4, Ueberspringen = 5, Loeschen = 6, Beibehalten = 7;
}

class TFormGegenbuchungLoeschen : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormGegenbuchungLoeschen(QWidget* parent = nullptr);

    // Fills the dialog for the booking and its counter booking (0: none found). loeschvorgang: the
    // booking is being deleted (else turned back into a plain booking); only then may it be skipped.
    void Fuellen(bool loeschvorgang, int buchungId, int gegenBuchungId);

    QLabel* panelText = nullptr;
    QLabel* panelBuchungTitel = nullptr;
    QLabel* panelBuchungWerte = nullptr;
    QLabel* panelGegenbuchungTitel = nullptr;
    QLabel* panelGegenbuchungWerte = nullptr;
    QPushButton* btnJa = nullptr;
    QPushButton* btnNein = nullptr;
    QPushButton* btnZuruecksetzen = nullptr;
    QPushButton* btnueberspringen = nullptr;
    QPushButton* btnAbbrechen = nullptr;
};

// The lines of one side, joined by "<br>" in the panels' markup: account name in bold, value date,
// payee, payee account number and bank code, purpose (over 50 characters cut to 46 and "..."), and
// the amount with its currency. Outside texts are escaped; empty ones show "n/a", an empty payee
// stays empty.
QString GegenbuchungWerte(const TBuchungFelder& f);

// Asks about the booking's counter booking and gives the answer. The counter booking is looked up
// (gegenBuchungId, 0 when none fits one booking alone). When it is in erledigt, it is itself among
// the bookings being deleted: it is taken out of the list and the answer is Loeschen, unasked.
int ExecGegenbuchungLoeschen(bool loeschvorgang, int buchungId, int& gegenBuchungId, QList<int>* erledigt = nullptr);
// The same for a counter booking the caller has already looked up.
int FrageGegenbuchung(bool loeschvorgang, int buchungId, int gegenBuchungId);

} // namespace px::bookings
