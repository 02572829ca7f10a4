#pragma once
// The rule list page "Automatismen" (TFormRegeln): the booking rules in their order of application,
// with new, edit, delete, copy and the moves that decide which rule wins.
#include "shell/global/uPXForm.h"

#include <QList>
#include <QString>

class QLabel;
class QStandardItemModel;
class QTableView;

namespace px::bookings {

class TFormRegeln : public shell::TPXForm {
    Q_OBJECT
public:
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

    // The selected rules in the order of the selection.
    QList<int> Ausgewaehlt() const;
    int AktuelleID() const;
    bool Waehle(int regelId);
    int KontoFilter() const { return m_konto; }

    QWidget* FormPanel = nullptr;
    QTableView* DBGridRegeln = nullptr;
    QStandardItemModel* MDRegeln = nullptr;

private:
    void BaueArbeitsbereich();
    void RegisterPage();
    QLabel* m_kopf = nullptr;
    int m_konto = 0;
};

TFormRegeln* FormRegeln();
namespace frmRegeln {
QWidget* generateForm();
void destroyForm();
void showForm(int kontoFilter);
} // namespace frmRegeln

} // namespace px::bookings
