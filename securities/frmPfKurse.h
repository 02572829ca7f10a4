#pragma once
// The securities page "Wertpapiere" (TformPfWertpapiere) and the currency page "Devisen"
// (TFormPfDevisen): the master list, the quote history of the current entry with its trend and a
// chart of it, and the upkeep of quotes (new, delete, clean up; on the currency page inverting rates
// of the old form).
#include "securities/frmPfBasis.h"
#include "securities/uPortfolio.h"
#include "securities/uKursPflege.h"

class QChartView;
class QComboBox;
class QGroupBox;
class QLineSeries;
class QAreaSeries;

namespace px::securities {

struct TListenZeile {
    int WPID = 0;
    QString Name, Isin, Wkn, Waehrung;
    double Kursfaktor = 1;
    int Typ = 0;
    double AktKurs = 0;
};

class TFormPfKursSeite : public TFormPfBasis {
    Q_OBJECT
public:
    TFormPfKursSeite(bool devisen, QWidget* parent);
    ~TFormPfKursSeite() override;

    void ShowPage(int depotId) override;
    void LadeDaten(int wpid);
    void LadeKurse();
    void AktualisiereArbeitsbereich();
    bool ArbeitsbereichKlick(const QString& anchor) override;
    void NeuerKurs();
    void KurseLoeschen();
    void KurseBereinigen();
    void BoerseAktualisieren();
    bool FokussiereWertpapier(int wpid);

    // The WPIDs / KursIDs of the selected rows in grid order; the current list row's WPID.
    QList<int> AusgewaehlteWPIDs() const;
    QList<int> AusgewaehlteKursIDs() const;
    int AktuelleWPID() const;
    const std::vector<TListenZeile>& Liste() const { return m_liste; }
    const std::vector<TKursZeile>& Kurse() const { return m_kurse; }
    QString KursSpaltenTitel() const;
    int ChartPunkte() const;

    controls::TOutLookDBGrid* gridKurse = nullptr;
    QComboBox* peKursZeitraum = nullptr;
    QChartView* DBChartKurse = nullptr;
    QGroupBox* PanelKurse = nullptr;

protected:
    QString TabellenName() const override { return m_devisen ? QStringLiteral("PfDevisen") : QStringLiteral("PfWertpapiere"); }
    void SortiertNeuLaden() override;
    virtual QString HistoryName() const = 0;
    virtual void Registriere() = 0;
    void FuelleListe();
    void FuelleKurse();
    void Zeichne();
    bool m_devisen;
    std::vector<TListenZeile> m_liste;
    std::vector<TKursZeile> m_kurse;
    TVXDataSet m_kursDaten;
    QLineSeries* m_linie = nullptr;
    QAreaSeries* m_flaeche = nullptr;
    int m_fokusKursId = 0;
};

class TformPfWertpapiere : public TFormPfKursSeite {
    Q_OBJECT
public:
    explicit TformPfWertpapiere(QWidget* parent = nullptr);
    ~TformPfWertpapiere() override;
    void NeuesWertpapier();
    void WertpapierBearbeiten();
    void WertpapiereLoeschen();
    // Keeps the chosen quote period besides the sort.
    void PageLeaving() override;

protected:
    QString HistoryName() const override { return QStringLiteral("Wertpapierverwaltung"); }
    void Registriere() override;
};

class TFormPfDevisen : public TFormPfKursSeite {
    Q_OBJECT
public:
    explicit TFormPfDevisen(QWidget* parent = nullptr);
    ~TFormPfDevisen() override;
    void KurseInvertieren();

protected:
    QString HistoryName() const override { return QStringLiteral("Devisen"); }
    void Registriere() override;
};

TformPfWertpapiere* FormPfWertpapiere();
TFormPfDevisen* FormPfDevisen();
namespace frmPfWertpapiere {
QWidget* generateForm();
void destroyForm();
void showForm(int depotId);
} // namespace frmPfWertpapiere
namespace frmPfDevisen {
QWidget* generateForm();
void destroyForm();
void showForm(int depotId);
} // namespace frmPfDevisen

} // namespace px::securities
