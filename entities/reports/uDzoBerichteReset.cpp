// Built-in settings of the predefined evaluations and grids, and the sort memory of grids.
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/reports/uDzoBerichte.h"
#include "base/MsgBox.h"

namespace px {

using namespace entities;

namespace {

// felder, sort and breite are parallel lists in brackets: the entries at the same position
// describe the same column. In each row below the three have the same length, so a column added to
// one has to be added to the others.
struct Spalten {
    int id;
    const char* felder;
    const char* sort;
    int anzeige;
    const char* breite;
};

// Looked up by report id and not by type. The ids start at 20 and those of kTitel end at 8, so a
// report finds a row in one table at most; an id in neither keeps its settings.
const Spalten kSpalten[] = {
    {20, "(2,4,8,9,25,23,26)", "(1,0,0,0,0,0,0)", 0, "(50,100,100,100,60,60,60)"},
    {21, "(0,1,2,46,3,4,6,5,7,24)", "(1,0,0,0,0,0,0,0,0,0)", 0, "(60,110,40,60,70,60,45,60,70,50)"},
    {22, "(2,3,0,11)", "(1,0,0,0)", 0, "(80,80,100,80)"},
    {23, "(0,1,5)", "(1,0,0)", 0, "(100,50,50)"},
    {24, "(0)", "(1)", 0, "(100)"},
    {25, "(2,40,41,1)", "(1,0,0,0)", 0, "(100,30,30,30)"},
    {27, "(0,1,2)", "(1,0,0)", 0, "(100,100,100)"},
    {28, "(1,3,6,5)", "(0,0,0,1)", 0, "(251,183,167,167)"},
    {29, "(2,3,4,5)", "(1,0,0,0)", 0, "(100,100,100,100)"},
    {30, "(1,2,46,48,47)", "(1,0,0,0,0)", 3, "(150,70,70,70,70)"},
    {31, "(8,9,26,11,12,13,15,16,18,19,20,25)", "(1,0,0,0,0,0,0,0,0,0,0,0)", 2,
     "(120,50,70,60,60,60,60,60,60,60,60,40)"},
    {32, "(1,2)", "(1,0)", 0, "(100,40)"},
    {38, "(27,28,29,30,31,32,33)", "(1,0,0,0,0,0,0)", 5, "(60,60,60,60,60,60,60)"},
    {39, "(34,35,36,37,38,39,40,41,42)", "(1,0,0,0,0,0,0,0,0)", 6, "(60,60,60,60,60,60,60,60,60)"},
};

struct Titel {
    int id;
    const char* titel;
    const char* beschreibung;
    // Only einAus, zeitraum and gesamtverlauf are tested for -1. form, h and h2 are written as
    // they stand and need a real value in every row.
    int form, h, h2, einAus, zeitraum, gesamtverlauf; // -1: unchanged
};

// h and h2 follow the numbering of horizontal and horizontal2 in BuildBerichtSql: 9 with 3 groups
// by month and then by category of tree 1. The texts contain umlauts and are read as UTF-8.
const Titel kTitel[] = {
    {1, "Ausgaben nach Kategorie", "Sehen Sie hier, für was Sie im aktuellen Jahr Geld ausgegeben haben", 1, 2, 0, 1, -1, -1},
    {2, "Ausgaben nach Empfänger", "Sehen Sie hier, an wen Sie im aktuellen Jahr Geld bezahlt haben", 1, 1, 0, 1, -1, -1},
    {3, "Kontosaldenverlauf", "Sehen Sie hier den Verlauf Ihrer einzelnen Konten (Auch aufsummiert...)", 3, 7, 1, -1, -1, 2},
    {4, "Monatliche Einnahmen und Ausgaben", "Sehen Sie hier die summierte Ansicht Ihrer Einnahmen und Ausgaben", 1, 9, 8, -1, 1, -1},
    {5, "Ausgaben nach Kategorie im Monatsvergleich",
     "Sehen Sie hier, für was Sie in den letzten 12 Monaten Geld ausgegeben haben", 1, 9, 3, 1, 12, -1},
    {6, "Ausgaben nach Empfänger im Monatsvergleich",
     "Sehen Sie hier, an wen Sie in den letzten 12 Monaten Geld bezahlt haben", 1, 9, 2, 1, 12, -1},
    {7, "Buchungen nach Kategorie", "Überblick über alle Buchungen nach einzelnen Kategorien aufsummiert", 0, 2, 2, -1, -1, -1},
    {8, "Buchungen nach Empfänger", "Überblick über alle Buchungen nach einzelnen Empfängern aufsummiert", 0, 1, 2, -1, -1, -1},
};

// This text and the next are compared with the stored description to tell apart two reports of the
// same type. If the wording changes here, stored rows with the old wording are taken for the other
// report.
const QString kGesamtvermoegen = QStringLiteral(
    "Sehen Sie hier Ihr Guthaben(Aktiva), Ihre Schulden (Passiva) und das sich ergebende Vermögen");
const QString kMonatsabschluss = QStringLiteral("Betrachtung der Einnahmen zu den Ausgaben über zwei Zeiträume.");

} // namespace

// Finds the row by report id or, without one, by type, and leaves quietly if there is none. modus
// selects which part is reset: 1 columns and titles, 2 the filter, 3 the display, 4 the columns of
// type 17. The setters work on the row that Seek made current.
void TDzoBerichte::ResetToDefaults(int modus, int berichtId, int typ)
{
    if (berichtId > 0) {
        if (!Seek(berichtId))
            return;
    } else if (typ > 0) {
        if (!Seek(GetBerichtIDByTyp(typ)))
            return;
    } else {
        return;
    }
    // Kept before anything is changed: mode 2 needs the id to find the row again after its
    // refresh, and the type decides how it treats transfers and the account.
    const int id = GetID();
    const int art = GetBerichtTyp();
    auto spalten = [&](const char* f, const char* s, int a, const char* w) {
        SetFelder(QString::fromUtf8(f));
        SetSort(QString::fromUtf8(s));
        SetAnzeige(a);
        SetFelderbreite(QString::fromUtf8(w));
    };
    switch (modus) {
    case 1:
        // Without a report id the defaults depend on the type. Types not named here keep their
        // columns.
        if (berichtId == 0) {
            if (typ == 3 || typ == 5) {
                spalten("(2,4,8,9,23,26)", "(1,0,0,0,0,0)", 0, "(50,100,100,60,60,60)");
                SetHorizontal2(0);
            } else if (typ == 4) {
                spalten("(0,24,1,2,3,4,5,7,6)", "(1,0,0,0,0,0,0,0,0)", 0, "(100,60,60,60,60,60,60,60,60)");
            } else if (typ == 10) {
                spalten("(2,4,8,9,25,23)", "(1,0,0,0,0,0)", 0, "(50,100,100,100,60,60)");
                SetHorizontal2(0);
            }
            break;
        }
        for (const Titel& t : kTitel) {
            if (t.id != berichtId)
                continue;
            SetBerichtTitel(QString::fromUtf8(t.titel));
            SetBerichtBeschreibung(QString::fromUtf8(t.beschreibung));
            SetBerichtForm(t.form);
            SetHorizontal(t.h);
            SetHorizontal2(t.h2);
            // A -1 leaves the stored value alone: report 3 sets gesamtverlauf to 2 but touches
            // neither einAus nor zeitraum.
            if (t.einAus >= 0)
                SetBetragEinAus(t.einAus);
            if (t.zeitraum >= 0)
                SetZeitraum(t.zeitraum);
            if (t.gesamtverlauf >= 0)
                SetGesamtverlauf(t.gesamtverlauf);
        }
        for (const Spalten& s : kSpalten)
            if (s.id == berichtId)
                spalten(s.felder, s.sort, s.anzeige, s.breite);
        break;
    case 2: {
        SetStandardFilter();
        // Bookings without a category (imported and fetched ones) are income and expenses too.
        const bool standard = art == 1;
        SetZeigeKategorieKeine(true);
        SetZeigeSplitbuchung(true);
        // Transfers are hidden for type 1 and shown for all other types.
        SetZeigeUmbuchung(!standard);
        SetBuchNummerVon(QString());
        SetBuchNummerBis(QString());
        // Posted first: the emptied lists are written by statements behind the row's back.
        Post();
        for (const char* c : {"Empfaenger", "Kategorie1", "Kategorie2", "Kategorie3", "Kategorie4", "Kategorie5", "Art",
                              "Standort", "Mwst", "Freitext"})
            ClearTextColumn(id, QString::fromLatin1(c));
        // Types 3 and 4 carry the name of an account as their title, so the account filter is
        // restored from it: id 12 is stored as "(12)". If no account is found, the filter stays as
        // it is; the other types have it emptied.
        if (art == 3 || art == 4) {
            auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
            const int kontoId = konten ? konten->FindKontoIDByName(GetBerichtTitel()) : 0;
            if (kontoId > 0 && GetKonto() != QStringLiteral("(%1)").arg(kontoId))
                UpdateColumn(id, QStringLiteral("Konto"), QStringLiteral("(%1)").arg(kontoId));
        } else {
            ClearTextColumn(id, QStringLiteral("Konto"));
        }
        // The statements above changed the table and not the loaded row, so the data is read again
        // and the report made current once more for the Post at the end.
        Refresh();
        Seek(id);
        break;
    }
    case 3:
        // The type becomes 1 whatever it was before. Columns, title and filter are left alone in
        // this mode.
        SetBerichtTyp(1);
        SetDiagrammLegende(3);
        Setb3D(false);
        SetLinienanzeigen(true);
        SetRestsumme(0);
        SetBerichtIcon(1);
        SetVertikal(0);
        SetDetailBerichtArt(0);
        SetBerichtSort(0);
        SetGestuft(true);
        SetMarks(0);
        break;
    case 4:
        // For any other type this mode changes nothing.
        if (art == 17)
            spalten("(2,8,9,25,23,26)", "(1,0,0,0,0,0)", 0, "(50,100,184,80,60,60)");
        break;
    default: break;
    }
    // Modes 1, 3 and 4 have only set values on the current row up to here; this writes them.
    Post();
}

// Builds the assignments for one UPDATE from constants chosen by typ. A type outside 20 to 28
// returns before anything is written.
void TDzoBerichte::ResetVordefinierterBericht(int berichtId, int typ)
{
    if (!Seek(berichtId))
        return;
    if (GetAnsicht() == 7) {
        MsgBox(QStringLiteral("Nur vordefinierte Berichte können auch wieder zurückgesetzt werden."), mtInformation, mbOk);
        return;
    }
    // The description only selects between two sets of constants and does not itself enter the
    // statement.
    const QString beschreibung = GetBerichtBeschreibung();
    auto listen = [](const char* f, const char* s, const char* w) {
        return QStringLiteral("Felder=\"%1\", Sort=\"%2\", Felderbreite=\"%3\"").arg(QString::fromLatin1(f), QString::fromLatin1(s), QString::fromLatin1(w));
    };
    // The pieces share the commas between them: titel ends with one, the lists have none at either
    // end, and what follows starts with one. Keep to this when adding a piece, or the UPDATE is
    // malformed.
    const QString leer = listen("()", "()", "()");
    const QString standard = listen("(2,4,8,9,23,26)", "(1,0,0,0,0,0)", "(50,100,100,60,60,60)");
    auto titel = [](const QString& t) { return QStringLiteral("BerichtTitel=\"") + t + QStringLiteral("\", "); };
    QString set;
    switch (typ) {
    case 20: {
        const bool gesamt = beschreibung == kGesamtvermoegen;
        set = titel(gesamt ? QStringLiteral("Aktuelles Gesamtvermögen") : QStringLiteral("Kontostände")) + leer
              + QStringLiteral(", Anzeige=3, Zeitraum=4, BetragEinAus=2, Ansicht=2, ArtKonto=%1").arg(gesamt ? 2 : 0);
        break;
    }
    case 21: case 22: case 23: case 24: {
        // The names stand in the order of the types: typ 22 gives index 1, "Anstehende Zahlungen".
        static const char* const namen[] = {"Regelmäßige Buchungen", "Anstehende Zahlungen", "Kreditkartenschulden", "Hypotheken"};
        set = titel(QString::fromUtf8(namen[typ - 21])) + leer + QStringLiteral(", Anzeige=3, Zeitraum=4, BetragEinAus=2, Ansicht=3");
        // ArtKonto is set back only for 23 and 24; for 21 and 22 the stored value remains.
        if (typ >= 23)
            set += QStringLiteral(", ArtKonto=0");
        break;
    }
    case 25: case 26: case 27: {
        static const char* const namen[] = {"Vergleich nach Kategorien", "Vergleich nach Empfängern", "Vergleich nach Konten"};
        // Parallel to the names: typ 26 takes index 1 in both lists, the comparison by recipient
        // with Horizontal=1, which is the recipient grouping in BuildBerichtSql.
        static const int horizontal[] = {2, 1, 0};
        set = titel(QString::fromUtf8(namen[typ - 25])) + standard
              + QStringLiteral(", Anzeige=0, Zeitraum=5, Zeitraum2=1, BetragEinAus=1, Ansicht=4, ArtKonto=0, Horizontal=%1").arg(horizontal[typ - 25]);
        break;
    }
    case 28: {
        const bool monat = beschreibung == kMonatsabschluss;
        set = titel(monat ? QStringLiteral("Aktueller Monatsabschluss") : QStringLiteral("Aktueller Jahresabschluss")) + standard
              + (monat ? QStringLiteral(", Anzeige=0, Zeitraum=5, Zeitraum2=1, Ansicht=6") : QStringLiteral(", Anzeige=0, Zeitraum=9, Zeitraum2=4, Ansicht=6"));
        break;
    }
    default: return;
    }
    // BerichtForm=0 and its comma lead the list, so set must begin with an assignment. The row is
    // changed by a statement, hence the refresh and the new Seek after it.
    ExecTemp(QStringLiteral("UPDATE Berichte SET  BerichtForm=0, ") + set + QStringLiteral(" WHERE BerichtID=%1").arg(berichtId));
    Refresh();
    Seek(berichtId);
}

// ---------------------------------------------------------------- grid sort memory

void TDzoBerichte::SaveTableSort(int kontoId, const QString& tabelle, const QString& spalte, int richtung)
{
    if (tabelle.isEmpty())
        return;
    // A single space stands for "no sort" and always goes with direction 0. LoadTableSort trims it
    // to an empty text and then reports that nothing is stored.
    const QString c = spalte.trimmed().isEmpty() ? QStringLiteral(" ") : spalte;
    // Only the sign of the direction is kept, so 5 is stored as 1 and -3 as -1, the range
    // LoadTableSort accepts.
    const int n = c == QLatin1String(" ") ? 0 : (richtung < 0 ? -1 : richtung > 0 ? 1 : 0);
    const auto konto = BindInt(QStringLiteral("konto"), kontoId);
    const auto name = BindText(QStringLiteral("tabelle"), tabelle);
    // Looks first and then updates or inserts, so saving again for the same account and table
    // changes the existing entry instead of adding a second one.
    if (OpenBound(m_tempSql, QStringLiteral("SELECT TsId FROM TableSort WHERE (KontoId=:konto) AND (Tabelle=:tabelle);"), {konto, name}))
        ExecBound(m_tempSql,
                  QStringLiteral("UPDATE TableSort SET Spalte=:spalte, Sort=:sort WHERE (KontoId=:konto) AND (Tabelle=:tabelle);"),
                  {BindText(QStringLiteral("spalte"), c), BindInt(QStringLiteral("sort"), n), konto, name});
    else
        ExecBound(m_tempSql,
                  QStringLiteral("INSERT INTO TableSort (KontoId, Tabelle, Spalte, Sort) VALUES (:konto, :tabelle, :spalte, :sort);"),
                  {konto, name, BindText(QStringLiteral("spalte"), c), BindInt(QStringLiteral("sort"), n)});
}

bool TDzoBerichte::LoadTableSort(int kontoId, const QString& tabelle, QString& spalte, int& richtung)
{
    // Both results are cleared first, so a caller gets an empty column and 0 when no entry exists.
    spalte.clear();
    richtung = 0;
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT Spalte, Sort FROM TableSort WHERE (KontoId=:konto) AND (Tabelle=:tabelle);"),
                   {BindInt(QStringLiteral("konto"), kontoId), BindText(QStringLiteral("tabelle"), tabelle)}))
        return false;
    spalte = m_tempSql->GetDataSet()->Field(0).AsString().trimmed();
    richtung = m_tempSql->GetDataSet()->Field(1).AsInteger();
    m_tempSql->Close();
    // A direction outside -1 to 1 gives false although both results are already filled, so callers
    // have to go by the return value.
    return !spalte.isEmpty() && richtung >= -1 && richtung <= 1;
}

} // namespace px
