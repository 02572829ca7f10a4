#pragma once
// The evaluation frame (TFrameAuswertung): shows the evaluation of one report row as a chart, a grid
// or a category tree, with the bookings behind it below, in four hosts (1 evaluation window, 2 start
// page block, 3 booking centre, 4 payee details). It keeps its own copies of both results, and the
// record limit and the groups-only query change nothing in the stored row.
#include "reports/evaluation/uAuswertungChart.h"
#include "reports/evaluation/uAuswertungDaten.h"
#include "reports/evaluation/uAuswertungModelle.h"
#include "entities/uDzoSql.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QTableView;
class QTreeView;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace px {
struct TBerichtFilter;
}

namespace px::controls {
class TNewDateTimePicker;
}

namespace px::reports {

class TFrameAuswertung : public QWidget {
    Q_OBJECT
public:
    explicit TFrameAuswertung(QWidget* parent = nullptr);

    // Shows the evaluation of the row the report object stands on.
    void LoadBericht(int hostArt);
    int GetPanelHeight() const;

    int HostArt() const { return m_host; }
    int BerichtID() const { return m_berichtId; }
    // The period this showing covers (narrowed by the record limit, the row keeps its own).
    int AngezeigterZeitraum() const { return m_zeitraum; }
    const QString& FilterText() const { return m_filter; }
    int ChartArtBild() const { return m_chartBild; }

    void SetNurVerwendete(bool on) { m_nurVerwendet = on; }
    bool NurVerwendete() const { return m_nurVerwendet; }
    void SetAufsummierung(bool on) { m_aufsummierung = on; }
    bool Aufsummierung() const { return m_aufsummierung; }
    void SetHostFarbe(const QColor& c) { m_hostFarbe = c; }
    void SetUeberschriftText(const QString& t) { m_ueberschriftText = t; }
    void SetFooterAus(bool aus) { m_footerAus = aus; }

    // Clicks as the user makes them (the tests and the window use them too).
    void ObenKlick(const QModelIndex& index);
    void ChartPunktKlick(const QString& label, double x);
    void UntenDoppelklick(const QModelIndex& index);

    // The selection bar.
    void ZeitraumGewaehlt(int code);
    void ZeitraumDatenGeaendert(double von, double bis);
    void KontoGewaehlt(int kontoId); // 0 all, -1 customise
    void KategorieGewaehlt(int item); // 0 "Alle", 1 "Anpassen..."
    void UpdateZeitraumFelder();
    void UpdateKontoAuswahl();
    void UpdateKategorieAuswahl();

    // Asked while a result exceeds the record limit; the program asks the user.
    std::function<bool(const QString& text)> Frage;
    // Host 1 (the evaluation window) learns of a new showing; type 28 hides its print entry.
    std::function<void()> NachDemLaden;

    QWidget *PanelUeberschrift = nullptr, *PanelAuswahl = nullptr, *PanelUU = nullptr, *PanelOben = nullptr, *PanelUnten = nullptr,
            *FooterPanel = nullptr, *pnlKonto = nullptr, *pnlZeitraumDetails = nullptr, *BevelOben = nullptr;
    QLabel *lbUeberschrift = nullptr, *PanelObenUeberschrift = nullptr, *PanelObenTabChart = nullptr, *PanelUntenUeberschrift = nullptr,
           *PanelUntenTabChart = nullptr;
    QChartView* ChartOben = nullptr;
    QTableView *DBGridOben = nullptr, *DBGridUnten = nullptr;
    QTreeView* TreeListOben = nullptr;
    QComboBox *cmbKonto = nullptr, *ComboBoxZeitraum = nullptr, *cmbKategorie = nullptr;
    controls::TNewDateTimePicker *dfZeitraumVon = nullptr, *dfZeitraumBis = nullptr;
    TErgebnisModell* ModellOben = nullptr;
    TErgebnisModell* ModellUnten = nullptr;
    TKategorieBaumModell* ModellBaum = nullptr;
    QList<TChartSerie> Serien;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Aufbauen();
    void ShowStandardAuswertung();
    void Sonderansicht(int typ);
    void Leer(const QString& text);
    // The row's condition for the period, kept as the shown filter text.
    TBerichtFilter Filter(int zeitraum);
    TErgebnis Lesen(int horizontal2, int zeitraum);
    // The category tree's sums per ID of its tree, the bookings counted on the way.
    TErgebnis LeseBaumSummen(int zeitraum);
    TErgebnis LeseTagesSummen(int zeitraum);
    void FillChart();
    void FillGridOben();
    void FillTree();
    void FillGridUnten();
    // The bookings a detail read of the period would list (one row each).
    int ZaehleUnten(int zeitraum);
    // The same for each code of the narrowing chain below that period.
    QList<int> ZaehleKette(int zeitraum, const QList<int>& kette);
    // The narrowing chain below a period, and the counts of its periods as expressions over the
    // period's bookings (false when a period of the chain reaches outside it).
    static QList<int> Kette(int zeitraum);
    bool KettenSummen(int zeitraum, const QList<int>& kette, QStringList& summen, QList<entities::TBoundValue>& werte);
    QList<TErgebnisSpalte> SpaltenUnten() const;
    void Neuladen();
    void Oeffnen();
    bool Bestaetigen(const QString& text);

    int m_host = 1;
    int m_berichtId = 0;
    int m_zeitraum = 0;
    int m_chartBild = 0;
    QString m_filter;
    TErgebnis m_oben;
    std::pair<int, int> m_gezaehlt{-1, 0}; // period code and its bookings, from the upper read
    std::pair<int, QList<int>> m_kette{-1, {}}; // and the bookings of each period of its narrowing chain
    bool m_nurVerwendet = false, m_aufsummierung = false, m_footerAus = false;
    QColor m_hostFarbe;
    QString m_ueberschriftText;
    bool m_kontoGefuellt = false;
};

// The frame the booking centre and the start page embed: created below the parent and loaded for the
// row in host kind modus.
QWidget* AuswertungsFrame(QWidget* parent, int berichtId, int modus);

// The question of the record limit for the upper grid or the lower one.
QString RecordLimitFrage(const QString& zeitraumName, bool unten);

} // namespace px::reports
