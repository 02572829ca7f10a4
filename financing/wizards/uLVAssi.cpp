#include "financing/wizards/uLVAssi.h"

#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"

#include <QDate>
#include <algorithm>

namespace px {

TLVAssiLogik::TLVAssiLogik()
{
    Vertrag = todayDayNumber();
    LaufzeitBis = Vertrag;
    ZinsfreiBis = Vertrag;
    VerrechnungDate = Vertrag + 1;
}

bool TLVAssiLogik::WeiterErlaubt() const
{
    switch (m_seite) {
    case 0:
        return Nominal > 0;
    case 1:
        return Zins > 0 && LaufzeitBis > Vertrag;
    case 7:
        return !Name.trimmed().isEmpty();
    default:
        return true;
    }
}

int TLVAssiLogik::NaechsteSeite() const
{
    if (m_seite == 4 && !Teilauszahlungen)
        return 7;
    return std::min(m_seite + 1, kSeiten - 1);
}

void TLVAssiLogik::Weiter()
{
    if (LetzteSeite() || !WeiterErlaubt())
        return;
    const int neu = NaechsteSeite();
    m_herkunft[neu] = m_seite;
    m_seite = neu;
}

void TLVAssiLogik::Zurueck()
{
    if (m_seite > 0)
        m_seite = m_herkunft[m_seite];
}

void TLVAssiLogik::Kopplung(Feld f)
{
    // A value derived from a nominal amount of 0 is 0.
    const auto anteil = [this](double betrag) { return Nominal != 0 ? betrag * 100.0 / Nominal : 0.0; };
    switch (f) {
    case Feld::Nominal:
        DisagioBetrag = Nominal * DisagioProz / 100.0;
        GebBetrag = Nominal * GebProz / 100.0;
        break;
    case Feld::DisagioProz:
        DisagioBetrag = Nominal * DisagioProz / 100.0;
        break;
    case Feld::DisagioBetrag:
        DisagioProz = anteil(DisagioBetrag);
        break;
    case Feld::GebProz:
        GebBetrag = Nominal * GebProz / 100.0;
        break;
    case Feld::GebBetrag:
        GebProz = anteil(GebBetrag);
        break;
    case Feld::DisagioFinanziert:
    case Feld::GebFinanziert:
        break;
    }
    NormalizePayouts();
}

double TLVAssiLogik::Auszahlungsbetrag() const { return Nominal - (DisagioFinanziert ? DisagioBetrag : 0.0); }

void TLVAssiLogik::VertragGeaendert()
{
    ZinsfreiBis = Vertrag;
    LaufzeitBis = std::max(LaufzeitBis, Vertrag);
    VerrechnungDate = std::max(VerrechnungDate, Vertrag + 1);
    NormalizePayouts();
}

void TLVAssiLogik::NormalizePayouts()
{
    Teil.Basis = Auszahlungsbetrag();
    Teil.ErstesDatum = Teil.UntereGrenze = Vertrag;
    Teil.ObereGrenze = 0;
    Teil.Tag31Auf30 = true;
    Teil.Normalisieren();
}

double TLVAssiLogik::ErsteVerrechnung() const
{
    if (Termin == 3)
        return VerrechnungDate;
    // Day 30 of the contract month in the 30/360 calendar: a 31st gives the 30th, February its last day.
    const std::int32_t tag = DateToDay360(Vertrag);
    return Day360ToDate(tag + (30 - tag % 30) % 30);
}

void TLVAssiLogik::LoadBlock(const TKreditLebenObject& b)
{
    Infos = b.Infos;
    Zins = b.NominalZins;
    Institut = b.Institut;
    LaufzeitBis = Day360ToDate(DateToDay360(Vertrag) + b.ZinsFestSchreibung);
    DisagioProz = b.DisagioProz;
    DisagioBetrag = Nominal * DisagioProz / 100.0;
    GebBetrag = b.KreditGebuehrDEM;
    GebProz = Nominal != 0 ? GebBetrag * 100.0 / Nominal : 0.0;
    BereitZins = b.BereitstellungsZinsen;
    KtoGeb = b.KontoFuehrungsgebuehr;
    Termin = std::clamp<int>(b.VMNTermin, 0, 3);
    Intervall = std::clamp<int>(b.Termin, 0, 4);
    VerrechnungDate = b.DatumStart;
    TeilZuschlag = b.TeilZuschlag;
    ZinsfreiBis = Day360ToDate(DateToDay360(Vertrag) + b.ZinsfreieMonate * 30);
    DisagioFinanziert = GebFinanziert = KtoFinanziert = true;
    NormalizePayouts();
}

std::unique_ptr<TKreditLebenObject> TLVAssiLogik::BuildBlock() const
{
    auto p = std::make_unique<TKreditLebenObject>(Name.left(50));
    TKreditLebenObject& k = *p;
    k.Bezeichnung = Name.left(50);
    k.Infos = Infos;
    k.NominalBetrag = Nominal;
    k.DatumAuszahlung = Vertrag;
    k.NominalZins = Zins;
    k.DatumVertragEnde = LaufzeitBis;
    const std::int32_t tage = std::max(0, DateToDay360(LaufzeitBis) - DateToDay360(Vertrag));
    k.LaufZeit = tage / 30;
    k.ZinsFestSchreibung = tage;
    // No premiums yet: they are entered in the calculator, over the loan's term.
    k.BeitragsBetrag = 0;
    k.DatumBetragVon = Vertrag;
    k.DatumBetragBis = LaufzeitBis;
    k.DisagioDEM = DisagioBetrag;
    k.DisagioProz = DisagioProz;
    k.DisagioMitFinanz = DisagioFinanziert;
    k.KreditGebuehrDEM = GebBetrag;
    k.KreditGebuehrProz = GebProz;
    k.KreditgebMitFinanz = GebFinanziert;
    k.VMNTermin = static_cast<std::uint8_t>(std::clamp(Termin, 0, 3));
    k.Termin = static_cast<std::uint8_t>(std::clamp(Intervall, 0, 4));
    k.DatumStart = ErsteVerrechnung();
    k.KontoFuehrungsgebuehr = KtoGeb;
    k.KontengebMitFin = KtoFinanziert;
    k.Verwendungszweck = Zweck.left(255);
    k.Institut = Institut.left(50);
    k.BereitstellungsZinsen = BereitZins;
    // The engine counts the commitment-free period in months of 30 days.
    k.ZinsfreieMonate = static_cast<std::int16_t>(std::max(0, DateToDay360(ZinsfreiBis) - DateToDay360(Vertrag)) / 30);
    k.TeilZuschlag = TeilZuschlag;
    k.TeilZinsZuschlag = TeilZinsZuschlag;
    k.BereitZinsAt = BereitZinsAt;
    k.AbloeseDBIndex = AbloeseIndex;
    k.TeilAuszahlungen.clear();
    if (Teilauszahlungen)
        k.TeilAuszahlungen = Teil.Teilzahlungen();
    k.FillHypo();
    return p;
}

} // namespace px
