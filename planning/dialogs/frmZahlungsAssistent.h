#pragma once
// The regular-payments assistant: the user ticks the categories that have regular payments and fills
// one payment line each; every line becomes a schedule of kind 10 (planning lines kind 36), and the
// due schedules run afterwards. Existing schedules show as lines and can be changed or deleted.
#include "planning/dialogs/uZahlungsAssistent.h"
#include "shell/dialogs/frmAssistent.h"

#include <QHash>
#include <QList>
#include <QSet>

class QLabel;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace px::payments {
class TFrameZahlung;
}

namespace px::planning {

class TdlgZahlungsAssistent : public shell::TdlgPXAssistent {
    Q_OBJECT
public:
    explicit TdlgZahlungsAssistent(QWidget* parent = nullptr);
    ~TdlgZahlungsAssistent() override;

    // 1, 2, 3 start on the text pages, anything else on the category page.
    void SetStartArt(int art);
    // The categories of tree 1 and a line for each schedule kept by the program.
    void LoadDaten();

    // Ticks or unticks a category as the user does in the tree.
    void SetAuswahl(int kategorieId, bool an);
    bool Auswahl(int kategorieId) const;
    int AnzahlVorhanden(int kategorieId) const;
    QString Vorhandene(int kategorieId) const;
    // Every line of the scroll box in order, hidden (to be deleted) ones included.
    QList<payments::TFrameZahlung*> Zahlungen() const;
    // A new line of the category, below `nach` (at the end without it).
    payments::TFrameZahlung* NeueZahlung(int kategorieId, int vorzeichen, payments::TFrameZahlung* nach = nullptr);
    // The line's delete callback.
    void ZahlungLoeschen(payments::TFrameZahlung* zahlung);
    // The wheel on the lines.
    void ScrollBoxMouseWheel(int delta);
    // The values a line is stored with.
    TZahlungsWerte Werte(payments::TFrameZahlung* zahlung) const;

    bool QueryCanLeavePage(QWidget* page) override;
    bool QueryCanGoNext(QWidget* page) override;
    bool QueryCanFinish(QWidget* page) override;
    bool HasNextPage(QWidget* page) override;
    bool IsFinishPage(QWidget* page) override;
    void InitPage(int direction, QWidget* oldPage, QWidget* newPage) override;

    QWidget* TabTextSeite1 = nullptr;
    QWidget* TabTextSeite2 = nullptr;
    QWidget* TabTextSeite3 = nullptr;
    QWidget* TabKategorien = nullptr;
    QWidget* TabZahlung = nullptr;
    QTreeWidget* TreeKategorien = nullptr;
    QLabel* lblNeueKategorie = nullptr;
    QScrollArea* ScrollBox = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct TKategorie {
        int KategorieID = 0;
        int SortierID = 0;
        QString Name;
        bool Auswahl = false;
        int AnzahlVorhanden = 0;
        QTreeWidgetItem* item = nullptr;
    };
    void LoadKategorien();
    void LoadZahlungen();
    QTreeWidgetItem* KategorieEinfuegen(const TKategorie& k);
    void mdKategorienAuswahlChange(QTreeWidgetItem* item);
    void TreeKategorienDblClick(QTreeWidgetItem* item);
    void OnAnchorClick(const QString& anker);
    void SetzeHaken(TKategorie& k, bool an);
    void ZeigeVorhandene(TKategorie& k);
    payments::TFrameZahlung* ErzeugeZahlung(int kategorieId, payments::TFrameZahlung* nach);
    bool SpeichernAlle();
    bool SpeichernZahlung(payments::TFrameZahlung* zahlung, const TZahlungsWerte& werte);

    QHash<int, TKategorie> m_kategorien;
    QList<int> m_reihenfolge;
    QVBoxLayout* m_zeilen = nullptr;
    // The stored date and step of each line of an existing schedule.
    QHash<payments::TFrameZahlung*, double> m_geladenesDatum;
    QHash<payments::TFrameZahlung*, TTerminSchritt> m_geladenerSchritt;
    // What each line of an existing schedule showed when loaded: only a line that differs is stored.
    QHash<payments::TFrameZahlung*, TZahlungsWerte> m_geladen;
    // Lines of manual schedules: stored as automatic, their waiting dates are booked by the run.
    QSet<payments::TFrameZahlung*> m_manuell;
    QHash<payments::TFrameZahlung*, int> m_anfangsTag;
    int m_zaehler = 0;
    int m_radRest = 0;
    bool m_setzt = false;
};

// Runs the assistant (start kind 1, 2, 3 or other); true when it ended with Fertigstellen.
bool ExecZahlungsAssistent(int startArt);

} // namespace px::planning
