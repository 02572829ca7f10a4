#pragma once
// The insurance-backed loan wizard without widgets: its values, the page flow with the way back,
// the amount and percentage couplings, and the block it builds.
#include "financing/calculators/payouts/uTeilZRaster.h"
#include "financing/engine/uKreditObjects.h"

#include <QString>
#include <array>
#include <memory>

namespace px {

class TLVAssiLogik {
public:
    static constexpr int kSeiten = 8;
    enum class Feld { Nominal, DisagioBetrag, DisagioProz, DisagioFinanziert, GebBetrag, GebProz, GebFinanziert };

    TLVAssiLogik();

    double Nominal = 0;
    double Vertrag = 0;
    double DisagioBetrag = 0, DisagioProz = 0;
    bool DisagioFinanziert = true;
    double GebBetrag = 0, GebProz = 0;
    bool GebFinanziert = true;
    double Zins = 5;
    double LaufzeitBis = 0;
    int Intervall = 0;        // 0 monthly ... 4 yearly
    int Termin = 2;           // 0 start, 1 middle, 2 end of month, 3 exact day
    double VerrechnungDate = 0;
    double KtoGeb = 0;
    bool KtoFinanziert = true;
    bool Teilauszahlungen = false;
    TTeilZRaster Teil;
    double BereitZins = 0, TeilZuschlag = 0, TeilZinsZuschlag = 0;
    double ZinsfreiBis = 0;
    bool BereitZinsAt = false;
    QString Name, Institut, Zweck, Infos;
    std::int32_t AbloeseIndex = -1;

    // Page flow: each page remembers the page it was entered from.
    int Seite() const { return m_seite; }
    bool WeiterErlaubt() const;
    bool ZurueckErlaubt() const { return m_seite > 0; }
    bool LetzteSeite() const { return m_seite == kSeiten - 1; }
    int NaechsteSeite() const;
    void Weiter();
    void Zurueck();

    void Kopplung(Feld changed);
    double Auszahlungsbetrag() const;
    void VertragGeaendert();
    void NormalizePayouts();
    // The first settlement: the exact day chosen, else the first month end on or after the contract.
    double ErsteVerrechnung() const;

    // Takes a block's conditions (not its payouts, surcharge, purpose or disagio amount); the three
    // "mitfinanziert" boxes are ticked whatever the block says.
    void LoadBlock(const TKreditLebenObject& block);
    std::unique_ptr<TKreditLebenObject> BuildBlock() const;

private:
    int m_seite = 0;
    std::array<int, kSeiten> m_herkunft{};
};

} // namespace px
