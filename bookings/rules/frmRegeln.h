#pragma once
// The rule list page "Automatismen" (TFormRegeln): the booking rules in their order of application,
// with new, edit, delete, copy and the moves that decide which rule wins.
#include "data/sql/uVXSqlBase.h"
#include "shell/global/uPXForm.h"

#include <QList>
#include <QString>
#include <vector>

class QLabel;

namespace px::controls {
class TOutLookDBGrid;
}

namespace px::bookings {

class TFormRegeln : public shell::TPXForm {
    Q_OBJECT
public:
    // The report row that keeps the grid's column layout.
    static constexpr int kLayoutZeile = 27;
    static constexpr char kBarButton[] = "btnRegeln";

    explicit TFormRegeln(QWidget* parent = nullptr);
    ~TFormRegeln() override;

    // kontoFilter 0: every rule.
    void ShowPage(int kontoFilter);
    bool OnAnchor(const QString& anchor);
    void LoadRegeln();

    void Neu();
    void Bearbeiten();
    void Loeschen();
    void Kopieren();
    // One place earlier (hoch) or later; false when nothing moved.
    bool Verschieben(bool hoch);

    // A click on a column title: ascending, descending, then back to the order of application.
    void TitelKlick(int spalte);
    void Standardansicht();
    void SpeichereLayout();
    void PageLeaving() { SpeichereLayout(); }

    // The selected rules in the order of the selection.
    QList<int> Ausgewaehlt() const;
    int AktuelleID() const;
    bool Waehle(int regelId);
    // Only the focused row selected (the first row when no rule has the focus).
    void WaehleFokus();
    int KontoFilter() const { return m_konto; }
    // The rows as shown, top to bottom.
    int Zeilen() const { return int(m_zeilen.size()); }
    int RegelIdIn(int zeile) const { return m_zeilen[size_t(zeile)].id; }

    QWidget* FormPanel = nullptr;
    controls::TOutLookDBGrid* DBGridRegeln = nullptr;

private:
    struct TZeile {
        int id = 0, sortId = 0;
        bool aktiv = false, system = false;
        QString name, konto;
    };
    void BaueArbeitsbereich();
    void RegisterPage();
    // Puts the rows in the order of the sorted column (or of application) into the grid.
    void ZeigeZeilen();
    void Einfaerben();
    QLabel* m_kopf = nullptr;
    int m_konto = 0;
    std::vector<TZeile> m_zeilen;
    TVXDataSet m_daten;
};

TFormRegeln* FormRegeln();
namespace frmRegeln {
QWidget* generateForm();
void destroyForm();
void showForm(int kontoFilter);
} // namespace frmRegeln

} // namespace px::bookings
