#pragma once
// The split booking assistant "Splitbuchungen erstellen": the user divides a booking's amount into
// parts; for an existing booking the parent and its parts are written in one transaction.
#include "bookings/centre/uSplittTeile.h"
#include "shell/global/uPXForm.h"

#include <QList>
#include <QString>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace px::bookings {

// Shows the assistant for the parts and the amount; mitNeuemTeil adds one new part first. On OK the
// split of buchungId is written (nothing for 0), teile takes the assistant's parts, and the result is
// true; on cancel teile stays as it was.
bool ExecSplittbuchungen(bool mitNeuemTeil, int buchungId, TSplittTeilListe& teile, double betrag);

// One line of the salary assistant.
struct TGehaltsZeile {
    QString Bezeichnung;
    double Betrag = 0;
    QString Kategorie;
    int KategorieID = 0;
};
// Prepares the parts of the booking from the lines ("Netto-Gehalt" and zero lines left out), shows
// the assistant only when zeigen is set, and writes. True when written.
bool ExecSplittbuchungenFuerBuchung(int buchungId, TSplittTeilListe& teile, const QList<TGehaltsZeile>& zeilen, bool zeigen);

// The parts of a split booking as stored, in booking order.
void LadeSplittTeile(int buchungId, TSplittTeilListe& teile);

// Grid columns of the assistant (columns of the part list).
class TFormSplittbuchungen : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormSplittbuchungen(QWidget* parent = nullptr);
    ~TFormSplittbuchungen() override;

    int BuchungID = 0;
    double Betrag = 0;
    double Summe = 0;
    bool KategorieGesetzt = true;

    TSplittTeilListe& Teile() { return mdSplitBuchung; }
    // Betrag - Summe in cents.
    std::int64_t DifferenzCent() const { return m_differenzCent; }

    void InitTeile(int buchungId, const TSplittTeilListe& teile, double betrag);
    void BerechneSumme();
    // Appends a part taking the rest; returns its row.
    int NeuerTeil();
    // Deletes the focused part (row; -1: the grid's current row).
    void LoescheTeil(int row = -1);
    // Undoes the split of a parent whose part list ended empty.
    void SplittungAufheben();
    // Writes parent and parts in one transaction; a failure keeps what was stored. mitRest: parts that
    // do not add up get a rest part for the difference; without it nothing that does not add up is
    // written. False when nothing was written.
    bool SchreibeSplittbuchung(bool mitRest = false);
    void ZeigeDetails(bool an);
    void UebernimmZeilen(const QList<TGehaltsZeile>& zeilen);

    // The button of a category cell (the picker) and a typed text in a category cell (the lookup),
    // for tree 1..5 of the part in the row.
    void KategorieButton(int row, int baum);
    void KategorieGetippt(int row, int baum, const QString& text);

    // The grid column of a tree's category.
    static int KategorieSpalte(int baum);

    QTableView* DBGridSplittbuchung = nullptr;
    QLabel* LabelBetrag = nullptr;
    QLabel* LabelSumme = nullptr;
    QLabel* LabelDifferenz = nullptr;
    QPushButton* btnNeu = nullptr;
    QPushButton* btnLoeschen = nullptr;
    QPushButton* btnFertig = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QCheckBox* CheckBoxDetails = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void KategorieSetzen(int row, int baum, bool nurSuchen);
    void Fokus(int row);
    TSplittTeilListe mdSplitBuchung;
    std::int64_t m_differenzCent = 0;
};

} // namespace px::bookings
