#pragma once
// The twin pages "Realisierte Gewinne" (TFormPfRealGewinn) and "Spesenübersicht" (TFormPfSpesen):
// the transactions of one securities depot or of all of them, newest first, with the gain each one
// realised or with its turnover and fees.
#include "securities/frmPfBasis.h"
#include "securities/uPortfolio.h"
#include "securities/uRealGewinn.h"

namespace px::securities {

class TFormPfListenSeite : public TFormPfBasis {
    Q_OBJECT
public:
    TFormPfListenSeite(bool spesen, QWidget* parent);

    void ShowPage(int depotId) override;
    void LadeDaten(bool init, int doid);
    void AktualisiereArbeitsbereich();
    bool ArbeitsbereichKlick(const QString& anchor) override;
    void BoerseAktualisieren();
    void DepotMenuKlick(int berichtId) override;
    // The DOIDs of the selected rows in grid order.
    QList<int> AusgewaehlteDOIDs() const;
    bool FokussiereDOID(int doid);
    int ZeilenAnzahl() const;

protected:
    // The page's fixed report row (38, 39), its history name and its opener.
    virtual int EigenerBericht() const = 0;
    virtual QString HistoryName() const = 0;
    virtual void Registriere() = 0;
    virtual void LeseZeilen() = 0;
    virtual void FuelleGrid() = 0;
    void SortiertNeuLaden() override;
    bool m_spesen;
};

class TFormPfRealGewinn : public TFormPfListenSeite {
    Q_OBJECT
public:
    explicit TFormPfRealGewinn(QWidget* parent = nullptr);
    ~TFormPfRealGewinn() override;
    const std::vector<TRealGewinnZeile>& Zeilen() const { return m_zeilen; }
    QLabel* LabelHinweis = nullptr;

protected:
    QString TabellenName() const override { return QStringLiteral("PfRealGewinn"); }
    int EigenerBericht() const override { return 38; }
    QString HistoryName() const override { return QStringLiteral("Realisierte Gewinne"); }
    void Registriere() override;
    void LeseZeilen() override;
    void FuelleGrid() override;

private:
    std::vector<TRealGewinnZeile> m_zeilen;
};

class TFormPfSpesen : public TFormPfListenSeite {
    Q_OBJECT
public:
    explicit TFormPfSpesen(QWidget* parent = nullptr);
    ~TFormPfSpesen() override;
    const std::vector<TSpesenZeile>& Zeilen() const { return m_zeilen; }

protected:
    QString TabellenName() const override { return QStringLiteral("PfSpesen"); }
    int EigenerBericht() const override { return 39; }
    QString HistoryName() const override { return QString::fromUtf8("Spesenübersicht"); }
    void Registriere() override;
    void LeseZeilen() override;
    void FuelleGrid() override;

private:
    std::vector<TSpesenZeile> m_zeilen;
};

TFormPfRealGewinn* FormPfRealGewinn();
TFormPfSpesen* FormPfSpesen();
namespace frmPfRealGewinn {
QWidget* generateForm();
void destroyForm();
void showForm(int depotId);
} // namespace frmPfRealGewinn
namespace frmPfSpesen {
QWidget* generateForm();
void destroyForm();
void showForm(int depotId);
} // namespace frmPfSpesen

} // namespace px::securities
