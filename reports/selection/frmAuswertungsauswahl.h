#pragma once
// The evaluation selection page (TFormAuswertungsAuswahl, page "Auswertungsauswahl": the report rows
// of one group) and the evaluations overview page (TFormAuswertungUebersicht, page "Auswertung
// Übersicht": the nine groups). Both keep their own copy of the rows.
#include "reports/selection/uAuswertungsAuswahl.h"
#include "shell/global/uPXForm.h"

#include <QPointer>

class QLabel;
class QStandardItemModel;
class QTableView;

namespace px::reports {

class TFormAuswertungsAuswahl : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormAuswertungsAuswahl(QWidget* parent = nullptr);
    ~TFormAuswertungsAuswahl() override;

    void ShowPage(int gruppe);
    void ArbeitsbereichGenerieren();
    bool OnAnchor(const QString& anchor);
    // Deleting the current row: from the work area (link) or the Delete key.
    void Loeschen(bool taste);
    // The report ID of the current row; 0 when the list is empty.
    int AktuelleID() const;

    int Gruppe() const { return m_gruppe; }
    const QList<TBerichtZeile>& Zeilen() const { return m_zeilen; }
    const QString& Where() const { return m_where; }
    QStringList Anker() const { return m_anker; }

    QWidget* PanelForm = nullptr;
    QLabel* Ueberschrift = nullptr;
    QTableView* Grid = nullptr;
    QStandardItemModel* Modell = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Laden(const QString& where, const QString& order);
    int m_gruppe = 0;
    QString m_where, m_order;
    QList<TBerichtZeile> m_zeilen;
    QStringList m_anker;
};

class TFormAuswertungUebersicht : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormAuswertungUebersicht(QWidget* parent = nullptr);
    ~TFormAuswertungUebersicht() override;

    void init(int param);
    void ArbeitsbereichGenerieren();
    bool OnAnchor(const QString& anchor);
    // Opens the selection page of the current row's group.
    void Oeffnen();
    QStringList Anker() const { return m_anker; }

    QWidget* PanelForm = nullptr;
    QTableView* Grid = nullptr;
    QStandardItemModel* Modell = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QStringList m_anker;
};

TFormAuswertungsAuswahl* FormAuswertungsAuswahl();
TFormAuswertungUebersicht* FormAuswertungUebersicht();

namespace frmAuswertungsauswahl {
QWidget* generateForm();
void destroyForm();
void showForm(int gruppe);
} // namespace frmAuswertungsauswahl

namespace frmAuswertungUebersicht {
QWidget* generateForm();
void destroyForm();
void showForm(int param);
} // namespace frmAuswertungUebersicht

// The selection hook, the commands of the groups and the overview, the direct evaluation commands
// and deferred command 3.
void InstallSelection();
bool SelectionInstalliert();

} // namespace px::reports
