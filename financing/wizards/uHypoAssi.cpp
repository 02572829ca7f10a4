#include "financing/wizards/uHypoAssi.h"

#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"

#include <algorithm>

namespace px {

namespace {

std::unique_ptr<TKreditHypoObject> neuerBlock(THypoAssiLogik::Art art)
{
    const QString name = QStringLiteral("Neuer Kredit");
    switch (art) {
    case THypoAssiLogik::Art::Variabel:
        return std::make_unique<TKreditHypoObject>(name, true);
    case THypoAssiLogik::Art::TilgFrei:
        return std::make_unique<TKreditTilgFreiObject>(name);
    case THypoAssiLogik::Art::Tilgung:
        return std::make_unique<TKreditTilgObject>(name, false);
    default:
        return std::make_unique<TKreditHypoObject>(name, false);
    }
}

double plusTage360(double date, std::int32_t tage) { return Day360ToDate(DateToDay360(date) + tage); }
std::int16_t tage360(double von, double bis)
{
    return static_cast<std::int16_t>(std::clamp(DateToDay360(bis) - DateToDay360(von), 0, 32767));
}

} // namespace

THypoAssiLogik::THypoAssiLogik(Art art)
    : m_art(art)
    , m_form(art == Art::Tilgung)
{
    m_form.LoadBlock(*neuerBlock(art));
    // The name is asked for on the last page.
    K().Bezeichnung.clear();
    if (art == Art::TilgFrei)
        m_seiten = {Auszahlung, Zins, Verrechnung, Gebuehren, TeilFrage, TeilGitter, TeilZinsen, Fertig};
    else
        m_seiten = {Auszahlung, Zins, Zahlung, Verrechnung, TilgVerrechnung, Gebuehren, TeilFrage, TeilGitter, TeilZinsen, Fertig};
    TKreditHypoObject& k = K();
    if (HatRate())
        k.AnfangstilgungProz = 1;
    if (art == Art::Fest || art == Art::Variabel)
        k.HoeheErsteRate = 1;
    const double v = k.VertragAbDate;
    ErsteRate = VerrechnungPick = TilgPick = v + 1;
    ZinsfestEnde = std::max(todayDayNumber(), v);
    ZinsfreiEnde = v;
    m_form.Kopplung(THypoFormLogik::Feld::NominalBetrag);
}

QString THypoAssiLogik::Titel() const
{
    switch (m_art) {
    case Art::Variabel:
        return QStringLiteral("Variables Hypothekendarlehen");
    case Art::TilgFrei:
        return QStringLiteral("Tilgungsfreies Darlehen");
    case Art::Tilgung:
        return QStringLiteral("Tilgungsdarlehen");
    default:
        return QStringLiteral("Festverzinsliches Hypothekendarlehen");
    }
}

QString THypoAssiLogik::Schritt(Seite s, Art art)
{
    const bool frei = art == Art::TilgFrei;
    switch (s) {
    case Auszahlung:
        return QStringLiteral("1. Schritt: Ermittlung des Auszahlungsbetrags");
    case Zins:
        return QStringLiteral("2. Schritt: Zinskonditionen");
    case Zahlung:
        return QStringLiteral("3. Schritt: Zahlungsweisen ");
    case Verrechnung:
        return frei ? QStringLiteral("3. Schritt: Verrechnung der Zinszahlungen") : QStringLiteral("4. Schritt: Verrechnung der Zinszahlungen");
    case TilgVerrechnung:
        return QStringLiteral("5. Schritt: Verrechnung der Tilgungsbeiträge");
    case Gebuehren:
        return frei ? QStringLiteral("4. Schritt: Gebühren") : QStringLiteral("6. Schritt: Gebühren");
    case TeilFrage:
        return QStringLiteral("Auf Wunsch: Teilauszahlungen");
    case TeilGitter:
        return QStringLiteral("Terminstaffel für Teilauszahlungen");
    case TeilZinsen:
        return QStringLiteral("Zinsen und Zuschläge für Teilauszahlungen");
    case Fertig:
        return QStringLiteral("Fertigstellen");
    }
    return {};
}

THypoAssiLogik::Seite THypoAssiLogik::Naechste() const
{
    if (m_seite == Fertig)
        return Fertig;
    if (m_seite == TeilFrage && !TeilAuszahlungen)
        return Fertig;
    const auto it = std::find(m_seiten.begin(), m_seiten.end(), m_seite);
    return it + 1 < m_seiten.end() ? *(it + 1) : Fertig;
}

bool THypoAssiLogik::WeiterErlaubt() const
{
    switch (m_seite) {
    case Auszahlung:
        return K().NominalBetrag > 0;
    case Zins:
        return K().NominalZins > 0;
    case Fertig:
        return !K().Bezeichnung.trimmed().isEmpty();
    default:
        return true;
    }
}

void THypoAssiLogik::Weiter()
{
    if (m_seite == Fertig || !WeiterErlaubt())
        return;
    m_herkunft.push_back(m_seite);
    m_seite = Naechste();
    if (m_seite == TeilGitter)
        m_form.NormalizePayouts();
}

void THypoAssiLogik::Zurueck()
{
    if (m_herkunft.empty())
        return;
    m_seite = m_herkunft.back();
    m_herkunft.pop_back();
}

void THypoAssiLogik::SetVertrag(double date)
{
    TKreditHypoObject& k = K();
    k.VertragAbDate = date;
    // The minimums follow the contract date and take the dates below them along.
    ErsteRate = std::max(ErsteRate, date + 1);
    VerrechnungPick = std::max(VerrechnungPick, date + 1);
    TilgPick = std::max(TilgPick, date + 1);
    ZinsfestEnde = std::max(ZinsfestEnde, date);
    ZinsfreiEnde = date;
    m_form.NormalizePayouts();
}

void THypoAssiLogik::Uebernehmen(const TKreditHypoObject& block)
{
    TKreditHypoObject& k = K();
    k.NominalBetrag = block.NominalBetrag;
    k.VertragAbDate = block.VertragAbDate;
    ErsteRate = VerrechnungPick = TilgPick = block.VertragAbDate + 1;
    ZinsfreiEnde = block.VertragAbDate;
    k.Bezeichnung = block.Bezeichnung;
    k.Name = block.Name;
    k.AbloeseDBIndex = block.AbloeseDBIndex;
    ShowKonditionen(block);
}

void THypoAssiLogik::ShowKonditionen(const TKreditHypoObject& b)
{
    TKreditHypoObject& k = K();
    const bool frei = m_art == Art::TilgFrei;
    if (m_art == Art::Fest || m_art == Art::Variabel)
        Infos = b.Infos;
    k.NominalZins = b.NominalZins;
    k.Institut = b.Institut;
    ZinsfestEnde = std::max(k.VertragAbDate, plusTage360(b.VertragAbDate, b.Zinsfestschriebung));
    if (!frei)
        k.AnfangstilgungProz = 1;
    k.DisagioProzent = b.DisagioProzent;
    k.MitFinanziert = true;
    k.KreditGebuehrDEM = b.KreditGebuehrDEM;
    k.KreditgebMitFinanz = true;
    k.KreditGebAbschlag = false;
    k.BereitstellungsZinsen = b.BereitstellungsZinsen;
    k.KontoFuehrungsgebuehr = b.KontoFuehrungsgebuehr;
    k.KontenGebMitFinanz = true;
    k.Wertermittlung = b.Wertermittlung;
    if (!frei) {
        k.VMNRatenTermin = b.VMNRatenTermin;
        k.RatenTermin = b.RatenTermin;
        ErsteRate = std::max(b.ErsteRateDate, k.VertragAbDate + 1);
    }
    k.VMNTermin = b.VMNTermin;
    k.Termin = b.Termin;
    VerrechnungPick = std::max(b.VerrechnungsDate, k.VertragAbDate + 1);
    if (!frei) {
        k.TilgSofort = b.TilgSofort;
        k.TMNTermin = b.TMNTermin;
        k.TilgTermin = b.TilgTermin;
        TilgPick = std::max(b.TilgVerrechDate, k.VertragAbDate + 1);
    }
    if (frei || m_art == Art::Tilgung)
        k.ZinsEndfaellig = b.ZinsEndfaellig;
    k.TeilZuschlag = b.TeilZuschlag;
    ZinsfreiEnde = std::max(k.VertragAbDate, plusTage360(b.VertragAbDate, b.BZinsfreieMonate));
    m_form.Kopplung(THypoFormLogik::Feld::DisagioProz);
    m_form.Kopplung(THypoFormLogik::Feld::KreditGebDEM);
    m_form.Kopplung(THypoFormLogik::Feld::NominalZins);
}

void THypoAssiLogik::RateVerlassen()
{
    if (K().AnfangstilgungProz < 0) {
        K().AnfangstilgungProz = 0;
        m_form.Kopplung(THypoFormLogik::Feld::Anfangstilgung);
    }
}

std::unique_ptr<TKreditHypoObject> THypoAssiLogik::BuildKreditObject() const
{
    std::unique_ptr<TKreditHypoObject> b(static_cast<TKreditHypoObject*>(K().Clone().release()));
    const double v = b->VertragAbDate;
    const bool frei = m_art == Art::TilgFrei;
    if (m_art == Art::Fest || m_art == Art::Variabel)
        b->Infos = Infos.left(32000);
    // NominalBetrag stays the nominal amount: the block's builder deducts disagio and fees itself.
    b->Zinsfestschriebung = tage360(v, ZinsfestEnde);
    b->Abloesung = m_art != Art::Fest;
    if (!HatCap()) {
        b->CAPGebuehrDEM = b->CAPGebuehrProz = 0;
        b->CAPgebMitFinanz = b->CAPGebAbschlag = false;
    }
    if (frei) {
        b->AnfangstilgungProz = 0;
        b->AnfangsTilgungDEM = 0;
        b->TilgFreiMonate = 0;
    } else {
        b->ErsteRateDate = b->VMNRatenTermin == 3 ? ErsteRate : CalcErsteFaelligkeit(2, 0, plusTage360(v, 30 * FreieMonate));
        b->TilgFreiMonate = static_cast<std::int16_t>(MonthDiff(b->ErsteRateDate, v));
        b->TilgVerrechDate = b->TMNTermin == 3 ? TilgPick : CalcErsteFaelligkeit(2, 0, v);
    }
    b->VerrechnungsDate = b->VMNTermin == 3 ? VerrechnungPick : CalcErsteFaelligkeit(2, 0, v);
    if (m_art == Art::Fest || m_art == Art::Variabel)
        b->ZinsKumulu = ZinsKumulieren;
    b->Verwendungszweck = b->Verwendungszweck.left(255);
    b->Institut = b->Institut.left(50);
    b->Bezeichnung = b->Bezeichnung.left(50);
    b->Name = b->Bezeichnung;
    b->BZinsfreieMonate = tage360(v, ZinsfreiEnde);
    b->TeilAuszahlungen.clear();
    if (TeilAuszahlungen)
        b->TeilAuszahlungen = m_form.Teil.Teilzahlungen();
    b->FillHypo();
    return b;
}

} // namespace px
