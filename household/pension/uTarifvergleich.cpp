/*
 * Walks through product types 2 to 6, asks the calculator for the candidates of each, computes
 * them one by one into rows, then appends the bank and fund savings plans. Between items a
 * callback hands control to the page, which may call back into the running object; such a call
 * only sets the restart flag, and the loops test that flag and stop. A restart still pending at
 * the start ends a run at once without rows, so NimmNeustart has to take it first.
 */
#include "household/pension/uTarifvergleich.h"

#include "base/ExceptionLog.h"

#include <QUrl>

namespace px::household::rente {

namespace {

// Clears the busy flag however the run ends.
struct TBeschaeftigt {
    explicit TBeschaeftigt(bool& flag) : m_flag(flag) { m_flag = true; }
    ~TBeschaeftigt() { m_flag = false; }
    TBeschaeftigt(const TBeschaeftigt&) = delete;
    TBeschaeftigt& operator=(const TBeschaeftigt&) = delete;
    bool& m_flag;
};

// Savings plans yield one forecast pension, so the 1-year and the 20-year column receive the same
// number. A hint goes into Fehlertext although the row has figures, so whether a row was computed
// is told by HatWerte, not by an empty text.
void Werte(TVergleichszeile& z, const TSparplanErgebnis& r)
{
    z.HatWerte = true;
    z.Rente_garantiert = r.RenteGarantiert;
    z.Rente_prognose_1Jahr = r.RentePrognose;
    z.Rente_prognose_20Jahr = r.RentePrognose;
    z.Kapital_garantiert = r.KapitalGarantiert;
    z.Kapital_prognose = r.KapitalPrognose;
    z.Rendite_Eigenbeitrag = r.RenditeEigenbeitrag;
    z.Rendite_Gesamtbeitrag = r.RenditeGesamtbeitrag;
    if (!r.Hinweis.isEmpty())
        z.Fehlertext = r.Hinweis;
}

} // namespace

// Indexes 0, 1 and 7 are in range but empty, and numbers outside 0 to 7 give an empty text too; 3
// gives "hRVi".
QString ArtText(int produktArt)
{
    static const char* const namen[] = {"", "", "RV", "hRVi", "hRVg", "fRVi", "fRVg", ""};
    return produktArt >= 0 && produktArt < 8 ? QString::fromLatin1(namen[produktArt]) : QString();
}

QString SichereAdresse(const QString& adresse, bool mail)
{
    const QString a = adresse.trimmed();
    if (a.isEmpty())
        return {};
    if (mail) {
        // A plain address only: no scheme, no further header fields of its own.
        if (a.contains(QLatin1Char(':')) || a.contains(QLatin1Char('?')) || !a.contains(QLatin1Char('@')))
            return {};
        return QStringLiteral("mailto:") + a + QStringLiteral("?subject=Förderrente");
    }
    // QUrl::fromUserInput completes a bare host name with http, while a local path becomes a file
    // address and is refused by the scheme test.
    const QUrl u = QUrl::fromUserInput(a);
    if (!u.isValid() || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https")))
        return {};
    return u.toString();
}

bool TTarifvergleich::NimmNeustart()
{
    const bool n = m_neustart;
    m_neustart = false;
    return n;
}

bool TTarifvergleich::Berechne(const TEingaben& eingaben)
{
    // A call from inside Zwischendurch ends here. Letting it run would clear m_zeilen while the
    // outer loop is still adding to it.
    if (m_laeuft) {
        m_neustart = true;
        return false;
    }
    const TBeschaeftigt beschaeftigt(m_laeuft);
    ++m_laeufe;
    m_gesamt = 0;
    m_fehler = 0;
    m_zeilen.clear();
    TEingaben e = eingaben;
    const auto weiter = [this] {
        if (Zwischendurch)
            Zwischendurch();
        return !m_neustart;
    };
    for (int art = 2; art <= 6 && !m_neustart; ++art) {
        e.ProduktArt = art;
        const TZwischenergebnisse kandidaten = m_av.Zwischenergebnis(0, e);
        m_gesamt += int(kandidaten.size());
        int letzte = -1;
        for (const TZwischenergebnis& k : kandidaten) {
            if (m_neustart)
                break;
            // Candidates of one tariff that follow each other share a row, and each overwrites the
            // one before: tariffs 7, 7, 9 give two rows, the first with the figures of the second
            // candidate, while m_gesamt counts three.
            if (m_zeilen.empty() || k.Tarif.ID != letzte)
                m_zeilen.emplace_back();
            letzte = k.Tarif.ID;
            TVergleichszeile& z = m_zeilen.back();
            z = TVergleichszeile{};
            z.Anbieter = k.Anbieter.Name;
            z.AnbieterID = k.Anbieter.ID;
            z.Art = ArtText(art);
            z.Tarif = k.Tarif.Name;
            z.TarifID = k.Tarif.ID;
            z.Strategie = k.Strategie.Name;
            z.StrategieID = k.Strategie.ID;
            z.FondsID = k.Fonds.ID;
            z.ProduktArt = EnumCode(TMM_ProduktArt, art);
            e.TarifID = k.Tarif.ID;
            e.StrategieID = k.Strategie.ID;
            e.AnbieterID = k.Anbieter.ID;
            e.FondsID = k.Fonds.ID;
            try {
                const TBerechnungsergebnis r = m_av.Einzelergebnis(e);
                z.HatWerte = true;
                z.Rente_garantiert = r.Rentenergebnis.RenteGarantiert;
                z.Rente_prognose_1Jahr = r.Rentenergebnis.RentePrognose1Jahr;
                z.Rente_prognose_20Jahr = r.Rentenergebnis.RentePrognose[19];
                z.Kapital_garantiert = r.Kapitalergebnis.KapitalGarantiert;
                z.Kapital_prognose = r.Kapitalergebnis.KapitalPrognose;
                z.Rendite_Eigenbeitrag = r.RenditeEigenbeitrag;
                z.Rendite_Gesamtbeitrag = r.RenditeGesamtbeitrag;
            } catch (const EAVBerechnungsfehler& f) {
                ++m_fehler;
                if (InaktiveAusblenden) {
                    // From here on z refers to a removed element and must not be used. Resetting
                    // letzte makes a next candidate of the same tariff open a new row instead of
                    // overwriting the row of another tariff.
                    m_zeilen.pop_back();
                    letzte = -1;
                } else {
                    z.Fehlertext = Debug ? QStringLiteral("%1   %2").arg(f.Fehler.Code).arg(f.Fehler.Text) : f.Fehler.Text;
                }
            }
            if (!weiter())
                break;
        }
    }
    m_gesamt += int(m_av.Banksparplaene().size());
    for (const TBanksparplan& p : m_av.Banksparplaene()) {
        if (m_neustart)
            break;
        TVergleichszeile z;
        z.Anbieter = p.Anbieter;
        z.Art = p.Art == 0 ? QStringLiteral("BS") : p.Art == 1 ? QStringLiteral("BSu") : QStringLiteral("n/a");
        z.Tarif = p.Produkt;
        z.BanksparplanID = p.ID;
        try {
            Werte(z, m_av.Banksparplan(p.ID, e));
        } catch (const EStreamFehler&) {
            // The plan stays listed without figures.
        }
        m_zeilen.push_back(z);
        weiter();
    }
    m_gesamt += int(m_av.Fondssparplaene().size());
    for (const TFondssparplan& p : m_av.Fondssparplaene()) {
        if (m_neustart)
            break;
        TVergleichszeile z;
        z.Anbieter = p.Anbieter;
        z.Art = QStringLiteral("FS");
        z.Tarif = p.Produkt;
        z.FondssparplanID = p.ID;
        try {
            Werte(z, m_av.Fondssparplan(p.ID, e));
        } catch (const EStreamFehler& fehler) {
            // The row stays without figures; the cause goes to the report.
            LogException(fehler, QStringLiteral("TTarifvergleich.Berechne"));
        }
        m_zeilen.push_back(z);
        weiter();
    }
    // Numbers start at 1 and are given last because rows may be dropped on the way; a run that
    // ends early numbers the rows it has.
    for (size_t i = 0; i < m_zeilen.size(); ++i)
        m_zeilen[i].RowNumber = int(i) + 1;
    return !m_neustart;
}

} // namespace px::household::rente
