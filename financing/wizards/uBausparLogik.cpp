#include "financing/wizards/uBausparLogik.h"

#include "base/NumberDate.h"
#include "financing/calculators/uFinanzHelfer.h"
#include "financing/engine/uDay360.h"

#include <QDate>
#include <QUrl>
#include <algorithm>
#include <stdexcept>

namespace px {

namespace {

constexpr int kMonate[] = {1, 2, 3, 6, 12};

double grenzeOffen() { return toDayNumber(QDate(3500, 1, 1)); }
double grenzeKredit() { return toDayNumber(QDate(2500, 1, 1)); }

// 31 March of a typed year; 0 when the year cannot be read.
double einunddreissigsterMaerz(const QString& jahr)
{
    bool ok = false;
    const int y = jahr.trimmed().toInt(&ok);
    if (!ok || y < 1 || y > 9999)
        return 0;
    return toDayNumber(QDate(y, 3, 31));
}

double plusMonate(double date, int months)
{
    const QDate d = dateFromDayNumber(date);
    return SafeEncodeDate(d.year(), d.month() + months, d.day());
}

} // namespace

double BausparZahl(const QString& text)
{
    QString t = text.trimmed();
    for (const char* suffix : {" EUR", " DEM", "EUR", "DEM"})
        if (t.endsWith(QLatin1String(suffix)))
            t.chop(static_cast<int>(qstrlen(suffix)));
    if (t.trimmed().isEmpty())
        return 0;
    try {
        return StrToFloatClean(t.trimmed());
    } catch (const std::invalid_argument&) {
        return 0;
    }
}

TBausparRechner::TBausparRechner(TKreditBauObject& block)
    : SparGrid(kSonderZeilen)
    , KreditGrid(kSonderZeilen)
    , PraemienGrid(2 * kPraemienZeilen)
    , m_b(&block)
{
}

void TBausparRechner::Laden()
{
    const auto fill = [](std::vector<TBausparSonderZeile>& grid, const std::vector<TSonderzahlung>& list) {
        grid.assign(kSonderZeilen, {});
        for (std::size_t i = 0; i < list.size() && i < grid.size(); ++i) {
            const TSonderzahlung& z = list[i];
            grid[i] = {QString::number(z.Anzahl), std::clamp(z.Rhythmus, 0, 4), QLocale(QLocale::German).toString(z.Betrag, 'f', 2),
                       z.Datum, z.Kommentar};
        }
    };
    fill(SparGrid, m_b->SonderzahlungenSpar);
    fill(KreditGrid, m_b->SonderzahlungenKredit);
    PraemienGrid.assign(2 * kPraemienZeilen, {});
    for (std::size_t i = 0; i < m_b->WohnPraemien.size() && i < PraemienGrid.size(); ++i) {
        const TDatumWert& w = m_b->WohnPraemien[i];
        PraemienGrid[i] = {QString::number(dateFromDayNumber(w.Datum).year()),
                           QLocale(QLocale::German).toString(w.Wert, 'f', 2)};
    }
    Geladen = true;
    if (m_b->BausparSumme > 0) {
        Freigabe = {true, true, true};
        m_b->MindestGuthabenDEM = m_b->BausparSumme * m_b->MindestGuthabenProz / 100.0;
        m_b->AbschlussGebuehrDEM = m_b->BausparSumme * m_b->AbschlussGebuehrProz / 100.0;
    }
    CalcStandardRate();
    BuildSparphase();
    BuildKreditphase();
}

void TBausparRechner::SetBausparSumme(double summe)
{
    m_b->BausparSumme = summe;
    m_b->MindestGuthabenDEM = summe * m_b->MindestGuthabenProz / 100.0;
    m_b->AbschlussGebuehrDEM = summe * m_b->AbschlussGebuehrProz / 100.0;
    CalcStandardRate();
}

void TBausparRechner::SetAbschlussProzent(double prozent)
{
    m_b->AbschlussGebuehrProz = prozent;
    m_b->AbschlussGebuehrDEM = m_b->BausparSumme * prozent / 100.0;
}

void TBausparRechner::SetAbschlussBetrag(double betrag)
{
    m_b->AbschlussGebuehrDEM = betrag;
    m_b->AbschlussGebuehrProz = m_b->BausparSumme != 0 ? betrag * 100.0 / m_b->BausparSumme : 0;
}

void TBausparRechner::SetMindestProzent(double prozent)
{
    m_b->MindestGuthabenProz = prozent;
    m_b->MindestGuthabenDEM = m_b->BausparSumme * prozent / 100.0;
}

void TBausparRechner::SetMindestBetrag(double betrag)
{
    if (betrag > m_b->BausparSumme)
        betrag = m_b->BausparSumme;
    m_b->MindestGuthabenDEM = betrag;
    m_b->MindestGuthabenProz = m_b->BausparSumme != 0 ? betrag * 100.0 / m_b->BausparSumme : 0;
}

double TBausparRechner::CalcStandardRate()
{
    const double s = m_b->BausparSumme;
    StandardRate = std::max(s / 1000.0 * m_b->MinTilBetrag, s * m_b->NominalZins / 1200.0);
    StandardSumme = s;
    m_b->Ratenhoehe = StandardRate;
    return StandardRate;
}

void TBausparRechner::HebeTilgungsbeitrag()
{
    CalcStandardRate();
    if (m_b->BausparSumme > 0)
        m_b->MinTilBetrag = StandardRate * 1000.0 / m_b->BausparSumme;
}

std::vector<TSonderzahlung> TBausparRechner::Sonderzahlungen(const std::vector<TBausparSonderZeile>& grid,
                                                             double limit, double* summe)
{
    std::vector<TSonderzahlung> out;
    double total = 0;
    for (const TBausparSonderZeile& z : grid) {
        if (!z.Vollstaendig() || z.Beginn < 0)
            continue;
        bool ok = false;
        int n = z.Anzahl.trimmed().left(3).toInt(&ok);
        if (!ok)
            continue;
        const int p = std::clamp(z.Periode, 0, 4);
        const int m = kMonate[p];
        const double betrag = BausparZahl(z.Betrag);
        while (n > 0 && plusMonate(z.Beginn, n * m) > limit)
            --n;
        if (n > 0 && betrag > 0) {
            out.push_back({z.Beginn, betrag, p, n, z.Bemerkung});
            total += betrag * n;
        }
    }
    if (summe)
        *summe = total;
    return out;
}

std::vector<TDatumWert> TBausparRechner::Praemien() const
{
    std::vector<TDatumWert> out;
    for (const TPraemienFeld& f : PraemienGrid) {
        const double betrag = BausparZahl(f.Betrag);
        const double datum = einunddreissigsterMaerz(f.Jahr);
        if (betrag > 0 && datum > 0 && datum >= m_b->BausparVertragDate)
            out.push_back({datum, betrag, {}});
    }
    return out;
}

int TBausparRechner::ErstesFoerderjahr() const
{
    if (!Geladen)
        return dateFromDayNumber(todayDayNumber()).year();
    const QDate v = dateFromDayNumber(m_b->BausparVertragDate);
    return v > QDate(v.year(), 3, 31) ? v.year() + 1 : v.year();
}

void TBausparRechner::BuildSparphase() { buildSparphase(0); }

void TBausparRechner::buildSparphase(int tiefe)
{
    TKreditBauObject& b = *m_b;
    double summe = 0;
    const std::vector<TSonderzahlung> sonder = Sonderzahlungen(SparGrid, grenzeOffen(), &summe);
    SonderSumme = summe + b.Soforteinzahlung;
    b.FillSparEvents(sonder, b.WohnPraemBerechtigt ? Praemien() : std::vector<TDatumWert>{});

    const std::optional<double> erreicht = b.SparHypo->FindDatumBySaldo(0, b.MindestGuthabenDEM);
    MindestDatum = erreicht ? std::max(*erreicht, b.BausparVertragDate) : 0;
    if (MindestDatum > 0 && b.ZuteilungLautBSK < MindestDatum)
        b.ZuteilungLautBSK = MindestDatum;
    b.SchliesseSparphase();
    Guthaben = b.Guthaben;

    bool endeGeaendert = false;
    if (MindestDatum > 0 && !b.EndeDateFest && b.Ende != MindestDatum) {
        b.Ende = MindestDatum;
        endeGeaendert = true;
    }
    for (TBausparSonderZeile& z : SparGrid)
        if (z.Beginn > 0)
            z.Beginn = std::clamp(z.Beginn, b.BausparVertragDate, std::max(b.BausparVertragDate, b.Ende));
    FruehesteZuteilung =
        Day360ToDate(std::max(DateToDay360(b.Ende), DateToDay360(b.BausparVertragDate) + 30 * b.Mindestwartezeit));
    // The savings rate runs until the end of saving: a moved end needs the events once more.
    if (endeGeaendert && tiefe == 0)
        buildSparphase(1);
}

void TBausparRechner::BuildKreditphase()
{
    if (StandardSumme == 0)
        return;
    m_b->Guthaben = Guthaben;
    m_b->FillKreditEvents(Sonderzahlungen(KreditGrid, grenzeOffen()));
    m_b->FillVorausdarlehen();
}

double TBausparRechner::CalcTermin(int position, int rhythm, double date)
{
    const int pos = (position == 0 || position == 1 || position == 3) ? position : 2;
    const int rh = (rhythm >= 1 && rhythm <= 4) ? rhythm : 0;
    return CalcErsteFaelligkeit(pos, rh, date);
}

double TBausparRechner::CalcTerminNach(int position, int rhythm, double date)
{
    const double t = CalcTermin(position, rhythm, date);
    if (t != date)
        return t;
    double next = date + 1;
    const QDate n = dateFromDayNumber(next);
    if (n.day() == 31 || (n.month() == 2 && n.day() == 29))
        next += 1;
    return CalcTermin(position, rhythm, next);
}

void TBausparRechner::UpdateTermine(const QString& control)
{
    TKreditBauObject& b = *m_b;
    const auto rate = [&] {
        const double frueh = CalcTerminNach(b.RateSchuessig, b.RatenPeriode, b.ZuteilungLautBSK);
        b.Ratentermin = CalcTermin(b.RateSchuessig, b.RatenPeriode, std::max(b.Ratentermin, frueh));
    };
    const auto verrechnung = [&] {
        const double frueh = CalcTerminNach(b.VerrechSchuessig, b.VerrechPeriode, b.ZuteilungLautBSK);
        b.Zinsverech = CalcTermin(b.VerrechSchuessig, b.VerrechPeriode, std::max(b.Zinsverech, frueh));
    };
    if (control == QLatin1String("ZuteilungsDate") || control == QLatin1String("CBVMNRatenTermin") ||
        control == QLatin1String("CBRatenTermin")) {
        rate();
        verrechnung();
    } else if (control == QLatin1String("ZinsverrechnungDate") || control == QLatin1String("CBVMNTermin") ||
               control == QLatin1String("CBTermin")) {
        verrechnung();
    } else if (control == QLatin1String("RateEinsDate")) {
        rate();
    } else if (control == QLatin1String("BauDarlehenVomDate")) {
        if (b.BeginnDate < b.BausparVertragDate)
            b.BeginnDate = b.BausparVertragDate;
    }
}

void TBausparRechner::SetZuteilung(double date)
{
    TKreditBauObject& b = *m_b;
    b.ZuteilungLautBSK = date;
    b.Ratentermin = CalcTermin(b.RateSchuessig, b.RatenPeriode, date);
    b.Zinsverech = CalcTermin(b.VerrechSchuessig, b.VerrechPeriode, date);
    UpdateTermine(QStringLiteral("ZuteilungsDate"));
    BuildSparphase();
}

std::optional<TBausparFehler> TBausparRechner::CheckGrids() const
{
    const auto pruefe = [](const std::vector<TBausparSonderZeile>& grid, TBausparFehler::Gitter g, double von,
                           double bis, const QString& phase) -> std::optional<TBausparFehler> {
        for (int r = 0; r < static_cast<int>(grid.size()); ++r) {
            const TBausparSonderZeile& z = grid[static_cast<std::size_t>(r)];
            if (z.Betrag.trimmed().isEmpty() || BausparZahl(z.Betrag) <= 0)
                continue;
            bool ok = false;
            const int n = z.Anzahl.trimmed().toInt(&ok);
            if (!ok || n <= 0)
                return TBausparFehler{g, r, BausparSpalte::Anzahl,
                                      QStringLiteral("Bitte gültige Anzahl der Zahlungen eingeben!")};
            if (z.Periode < 0 || z.Periode > 4)
                return TBausparFehler{g, r, BausparSpalte::Periode, QStringLiteral("Bitte gültige Zahlungsperiode eingeben!")};
            if (z.Beginn <= 0)
                return TBausparFehler{g, r, BausparSpalte::Beginn, QStringLiteral("Bitte gültiges Datum eingeben!")};
            if (z.Beginn < von || z.Beginn > bis)
                return TBausparFehler{g, r, BausparSpalte::Beginn, QStringLiteral("Datum liegt außerhalb der ") + phase};
        }
        return std::nullopt;
    };
    if (auto f = pruefe(SparGrid, TBausparFehler::Spar, m_b->BeginnDate, m_b->Ende, QStringLiteral("Ansparphase!")))
        return f;
    if (auto f = pruefe(KreditGrid, TBausparFehler::Kredit, m_b->Ende, grenzeKredit(), QStringLiteral("Kreditphase!")))
        return f;
    for (int seite = 0; seite < 2; ++seite)
        for (int r = 0; r < kPraemienZeilen; ++r) {
            const TPraemienFeld& f = PraemienGrid[static_cast<std::size_t>(2 * r + seite)];
            if (BausparZahl(f.Betrag) <= 0)
                continue;
            const double d = einunddreissigsterMaerz(f.Jahr);
            if (d <= 0)
                return TBausparFehler{TBausparFehler::Praemie, r, 2 * seite, QStringLiteral("Bitte gültiges Datum eingeben!")};
            if (d < m_b->BausparVertragDate || d > m_b->Ende)
                return TBausparFehler{TBausparFehler::Praemie, r, 2 * seite,
                                      QStringLiteral("Datum liegt nicht in der Ansparphase!")};
        }
    return std::nullopt;
}

void TBausparRechner::StoreLists()
{
    const auto liste = [](const std::vector<TBausparSonderZeile>& grid) {
        std::vector<TSonderzahlung> out;
        for (const TBausparSonderZeile& z : grid) {
            const double betrag = BausparZahl(z.Betrag);
            if (z.Anzahl.trimmed().isEmpty() || betrag <= 0)
                continue;
            out.push_back({z.Beginn, betrag, std::clamp(z.Periode, 0, 4), z.Anzahl.trimmed().toInt(), z.Bemerkung});
        }
        return out;
    };
    m_b->SonderzahlungenSpar = liste(SparGrid);
    m_b->SonderzahlungenKredit = liste(KreditGrid);
    if (m_b->WohnPraemBerechtigt) {
        m_b->WohnPraemien.clear();
        for (const TPraemienFeld& f : PraemienGrid) {
            const double betrag = BausparZahl(f.Betrag);
            const double d = einunddreissigsterMaerz(f.Jahr);
            if (betrag > 0 && d > 0)
                m_b->WohnPraemien.push_back({d, betrag, {}});
        }
    }
}

TBausparSeiten BausparSeiten(const TBausparFreigabe& f)
{
    TBausparSeiten s;
    s.Spar = s.Foerderung = f.Vertrag;
    s.Kredit = s.Sonder = f.Vertrag && f.Spar;
    s.Uebersicht = s.Voraus = s.Ok = f.Vertrag && f.Spar && f.Kredit;
    return s;
}

void TBausparRechner::PruefeSeite(int seite, bool nameLeer, bool summeLeer)
{
    const TKreditBauObject& b = *m_b;
    switch (seite) {
    case Vertragsangaben:
        Freigabe.Vertrag = b.MindestGuthabenProz > 0 && b.BausparSumme > 0 && !nameLeer && !summeLeer;
        break;
    case Sparphase:
        // An existing contract is valid once its balance covers the minimum.
        Freigabe.Spar = b.AltKredit ? !(b.MindestGuthabenDEM - 0.1 > Guthaben) : b.Sparzins > 0 && b.MtlSparrate >= 0;
        break;
    case Kreditphase:
        Freigabe.Kredit = b.NominalZins > 0 && b.MinTilBetrag > 0;
        break;
    default:
        break;
    }
}

void TBausparRechner::InitVorausdarlehen()
{
    TKreditBauObject& b = *m_b;
    TKreditTilgFreiObject& v = *b.Vorausdarlehen;
    v.Name = v.Bezeichnung = b.Bezeichnung + QStringLiteral("(VoD)");
    v.Hypo->SetName(v.Name);
    v.NominalBetrag = b.BausparSumme;
    v.NominalZins = b.NominalZins;
    v.VertragAbDate = b.BausparVertragDate;
    const std::int32_t tage = DateToDay360(b.ZuteilungLautBSK) - DateToDay360(b.BausparVertragDate);
    v.Zinsfestschriebung = static_cast<std::int16_t>(std::clamp<std::int32_t>(tage, 0, 32767));
    v.TilgFreiMonate = static_cast<std::int16_t>(tage / 30);
    v.Abloesung = true;
    v.AnfangstilgungProz = 0;
    v.VerrechnungsDate = CalcErsteFaelligkeit(2, 0, v.VertragAbDate);
    v.TeilAuszahlungen.clear();
}

// ---------------------------------------------------------------- tariff takeover

void UebernehmeBausparTarif(const std::function<QVariant(const QString&)>& feld, TKreditBauObject& b, bool dm,
                            double euKurs)
{
    const auto text = [&](const char* n) { return feld(QString::fromLatin1(n)).toString(); };
    const auto zahl = [&](const char* n) {
        const QVariant v = feld(QString::fromLatin1(n));
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? d : BausparZahl(v.toString());
    };
    const auto positiv = [&](const char* n, auto& ziel) {
        const double v = zahl(n);
        if (v > 0)
            ziel = static_cast<std::remove_reference_t<decltype(ziel)>>(v);
    };
    const double faktor = dm ? euKurs : 1.0;
    b.Bausparnummer = text("F001").left(50);
    b.Tarif = text("F007").left(50);
    positiv("F031", b.Sparzins);
    positiv("F049", b.NominalZins);
    positiv("F008", b.MindestGuthabenProz);
    positiv("F019", b.AbschlussGebuehrProz);
    positiv("F027", b.DarlGebuehr);
    positiv("F075", b.MinTilBetrag);
    positiv("F146", b.Mindestwartezeit);
    const double gebuehr = zahl("F135");
    if (gebuehr > 0)
        b.KtoGebuehrSpar = b.KtoGebuehrKredit = gebuehr * faktor;
    const auto rhythmus = [](const QString& t, std::uint8_t& ziel) {
        if (t == QLatin1String("monatlich"))
            ziel = 0;
        else if (t == QLatin1String("quartal"))
            ziel = 2;
    };
    rhythmus(text("F117").trimmed(), b.RatenPeriode);
    rhythmus(text("F118").trimmed(), b.VerrechPeriode);
    const QString nl = QStringLiteral("\r\n");
    const QString tab = QStringLiteral("\t");
    QString info = text("F001") + nl + nl + QStringLiteral("Tarif:") + tab + b.Tarif + nl + nl +
                   QStringLiteral("Sparzins:") + tab + tab + tab + text("F031") + QStringLiteral("%") + nl +
                   QStringLiteral("Darlehenszins:") + tab + tab + text("F049") + QStringLiteral("%") + nl +
                   QStringLiteral("Mindestbausparsumme:") + tab + text("F143") + nl + nl + QStringLiteral("Freigabe:") +
                   tab + text("F070") + nl + nl + QStringLiteral("Tel.:") + tab + text("F003") + nl +
                   QStringLiteral("Fax:") + tab + text("F004") + nl + nl + QStringLiteral("EMail:") + nl + text("F005") +
                   nl + QStringLiteral("Internet:") + nl + text("F006") + nl + nl + QStringLiteral("Bemerkung:") + nl +
                   text("F134");
    b.Infos = info.left(32000);
}

QString BausparTarifLink(const QString& wert, bool email)
{
    const QString w = wert.trimmed();
    if (w.isEmpty())
        return {};
    if (email) {
        if (!w.contains(QLatin1Char('@')) || w.contains(QLatin1Char(':')) || w.contains(QLatin1Char('?')))
            return {};
        return QStringLiteral("mailto:") + w;
    }
    QUrl url = QUrl::fromUserInput(w);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url.toString();
}

// ---------------------------------------------------------------- small dialogs

double NeuerVertragsabschluss(double neueZuteilung, double vertrag, double zuteilung)
{
    return Day360ToDate(DateToDay360(neueZuteilung) + DateToDay360(vertrag) - DateToDay360(zuteilung));
}

std::optional<double> FindeNeuenSparbetrag(const TKreditBauObject& block, bool sofort, double neueZuteilung)
{
    std::unique_ptr<THypo> h = block.SparHypo->Clone();
    const QString name = sofort ? QStringLiteral("Soforteinzahlung") : QStringLiteral("Rate");
    bool vorhanden = false;
    for (int i = 0; i < h->EventCount(); ++i)
        if (h->Event(i).Text == name)
            vorhanden = true;
    // A contract without the amount has no event to vary; the search gets one of 0 on the clone.
    if (!vorhanden) {
        if (sofort)
            h->AddEvent(8, 0, name, 0, block.BausparVertragDate, -1, 2);
        else
            h->AddEvent(9, 0, name, 0, block.BeginnDate, -1, 2);
    }
    const double ziel = block.MindestGuthabenDEM;
    return sofort ? h->FindEinzahlungByZieldatum(DateToDay360(neueZuteilung), ziel)
                  : h->FindRateByZieldatum(DateToDay360(neueZuteilung), ziel);
}

} // namespace px
