#pragma once
// The pages of object depots: the objects page "Objekte" (TformPfObjekte) and, per depot kind
// (tangible assets 402, insurances 401), the asset page with each object's latest holding
// (TFormPfSachVermoegen / TFormPfVersVermoegen) and the stock history of every holding entry
// (TFormPfSachOrdHist / TFormPfVersOrdHist).
#include "securities/frmPfBasis.h"
#include "securities/uObjekte.h"
#include "securities/uPortfolio.h"

#include <vector>

class QGroupBox;
class QLineEdit;

namespace px::securities {

class TformPfObjekte : public TFormPfBasis {
    Q_OBJECT
public:
    explicit TformPfObjekte(QWidget* parent = nullptr);
    ~TformPfObjekte() override;
    void ShowPage(int depotId) override;
    void LadeDaten(int wpid);
    void AktualisiereArbeitsbereich();
    bool ArbeitsbereichKlick(const QString& anchor) override;
    void NeuesObjekt();
    void ObjektBearbeiten();
    void ObjekteLoeschen();
    bool FokussiereObjekt(int wpid);
    QList<int> AusgewaehlteWPIDs() const;
    int ZeilenAnzahl() const { return m_daten.RecordCount(); }

protected:
    QString TabellenName() const override { return QStringLiteral("PfObjekte"); }
    void SortiertNeuLaden() override;

private:
    void FuelleGrid();
    struct Zeile {
        int WPID = 0, Typ = 0;
        QString Name, Bemerkung;
    };
    std::vector<Zeile> m_zeilen;
};

// The asset page (historie false) or the stock history (true) of one depot kind.
class TFormPfObjektBestand : public TFormPfBasis {
    Q_OBJECT
public:
    TFormPfObjektBestand(int kontoTyp, bool historie, QWidget* parent = nullptr);
    ~TFormPfObjektBestand() override;
    void ShowPage(int depotId) override;
    void LadeDaten(bool init, int doid);
    void AktualisiereArbeitsbereich();
    bool ArbeitsbereichKlick(const QString& anchor) override;
    void DepotMenuKlick(int berichtId) override;
    void BestandAktualisieren();
    void EintraegeLoeschen();
    void ZeigeDetails();
    void GridDoppelklick();
    QList<int> AusgewaehlteDOIDs() const;
    bool FokussiereDOID(int doid);
    const std::vector<TObjektZeile>& Zeilen() const { return m_zeilen; }
    int KontoTyp() const { return m_texte.KontoTyp; }
    bool Historie() const { return m_historie; }

    QGroupBox* PanelDetails = nullptr;
    QLineEdit *edDepot = nullptr, *edObjekt = nullptr, *edBemerkung = nullptr, *edObjektTyp = nullptr, *edDatum = nullptr, *edAnzahl = nullptr,
              *edEinzelwert = nullptr, *edGesamtwert = nullptr;

protected:
    QString TabellenName() const override { return m_historie ? m_texte.HistorieSort : m_texte.VermoegenSort; }
    void SortiertNeuLaden() override;
    // The page's name in the page history.
    QString HistoryName() const;
    // Each kind and view of the page has its own history entry.
    virtual void Registriere() = 0;

private:
    void FuelleGrid();
    const TObjektZeile* FokusZeile() const;
    const TObjektSeitenTexte& m_texte;
    bool m_historie;
    std::vector<TObjektZeile> m_zeilen;
};

TformPfObjekte* FormPfObjekte();
// The asset or history page of the kind (402 or 401), nullptr while it does not exist.
TFormPfObjektBestand* FormPfObjektBestand(int kontoTyp, bool historie);
namespace frmPfObjekte {
QWidget* generateForm();
void destroyForm();
void showForm(int depotId);
} // namespace frmPfObjekte
namespace frmPfObjektBestand {
QWidget* generateForm(int kontoTyp, bool historie);
void destroyForm(int kontoTyp, bool historie);
void showForm(int kontoTyp, bool historie, int depotId);
} // namespace frmPfObjektBestand

// Registers the object pages with the portfolio switch.
void InstallObjektSeiten();
bool ObjektSeitenInstalliert();

} // namespace px::securities
