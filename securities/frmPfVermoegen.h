#pragma once
// The wealth overview "Vermögensübersicht" (TFormPfVermoegen): the securities held in one depot or
// in all securities depots on a day, valued with their average purchase price, with totals.
#include "securities/frmPfBasis.h"
#include "securities/uVermoegen.h"

class QDateEdit;

namespace px::securities {

class TFormPfVermoegen : public TFormPfBasis {
    Q_OBJECT
public:
    static constexpr char kBarButton[] = "btnDepotCenter";

    explicit TFormPfVermoegen(QWidget* parent = nullptr);
    ~TFormPfVermoegen() override;

    void ShowPage(int depotId) override;
    void LadeDaten(bool init, int wpid);
    void AktualisiereArbeitsbereich();
    bool ArbeitsbereichKlick(const QString& anchor) override;
    void NeueOrder(bool kupon);
    void dtedDatumDateChange();
    void gridVermoegenDblClick();
    QString DruckTitel() const override;

    double Stichtag() const;
    void SetStichtag(double tag);
    const std::vector<TVermoegensZeile>& Zeilen() const { return m_zeilen; }
    TVmSummen FooterSummen() const { return Summen(m_zeilen); }
    // The WPID of the selected rows, in the grid's order.
    QList<int> AusgewaehlteWPIDs() const;
    bool FokussiereWPID(int wpid);

    QDateEdit* dtedDatum = nullptr;

protected:
    QString TabellenName() const override { return QStringLiteral("PfVermoegen"); }
    void SortiertNeuLaden() override;

private:
    void FuelleGrid();
    std::vector<TVermoegensZeile> m_zeilen;
    bool m_datumSetzen = false;
    // The name column's designed width, the least it shows.
    int m_nameBreite = 0;
};

TFormPfVermoegen* FormPfVermoegen();
namespace frmPfVermoegen {
QWidget* generateForm();
void destroyForm();
void showForm(int depotId);
} // namespace frmPfVermoegen

} // namespace px::securities
