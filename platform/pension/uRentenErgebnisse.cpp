/*
 * Streams the calculator's result records and provides the file access for its data files. Larger
 * results are built from smaller ones, so a Write or Read here mostly hands the stream on to its
 * members in a fixed order, and both directions must keep that order. Runs of like fields are
 * looped over as short lists, by value or const pointer when writing and by pointer when reading.
 * TBSFragenkatalog differs: it writes through pointers to entries that it or another catalogue
 * owns. Failures while opening or reading a data file end in DateiFehler, which throws.
 */
#include "platform/pension/uRentenErgebnisse.h"

#include <QFile>
#include <QFileInfo>

namespace px::rente {

namespace {

// No length goes into the stream; N comes from the array's type on both sides. Changing an array's
// size in the header therefore changes the stream format.
template <size_t N>
void SchreibeFeld(TRentenSchreiber& s, const std::array<double, N>& a)
{
    for (double d : a)
        s.Double(d);
}
template <size_t N>
void LeseFeld(TRentenLeser& l, std::array<double, N>& a)
{
    for (double& d : a)
        d = l.Double();
}

} // namespace

void TFoerderung::Write(TRentenSchreiber& s) const
{
    Zulagen.Write(s);
    s.Double(Steuervorteil);
    // Here a whole series follows another, unlike in Zulagen above, where the years are
    // interleaved.
    for (const TJahresreihe* r : {&Quote, &Zulage, &Gesamtbeitrag, &Reihe4})
        SchreibeReihe(s, *r);
    for (double w : {Wert1, Wert2, Wert3, Wert4})
        s.Double(w);
}

void TFoerderung::Read(TRentenLeser& l)
{
    Zulagen.Read(l);
    Steuervorteil = l.Double();
    for (TJahresreihe* r : {&Quote, &Zulage, &Gesamtbeitrag, &Reihe4})
        LeseReihe(l, *r);
    for (double* w : {&Wert1, &Wert2, &Wert3, &Wert4})
        *w = l.Double();
}

void TFoerderungen::Write(TRentenSchreiber& s) const
{
    // The person slot is the outer loop although Varianten is indexed by mode first. The stream
    // thus holds [0][0], [1][0], [2][0], [3][0], Jahre[0], and then the same for slot 1.
    for (size_t slot = 0; slot < 2; ++slot) {
        for (size_t modus = 0; modus < 4; ++modus)
            Varianten[modus][slot].Write(s);
        s.Int(Jahre[slot]);
    }
    Gesamt.Write(s);
    Kinder.Write(s);
}

void TFoerderungen::Read(TRentenLeser& l)
{
    for (size_t slot = 0; slot < 2; ++slot) {
        for (size_t modus = 0; modus < 4; ++modus)
            Varianten[modus][slot].Read(l);
        Jahre[slot] = l.Int();
    }
    Gesamt.Read(l);
    Kinder.Read(l);
}

void TAnbieterart::Write(TRentenSchreiber& s) const
{
    s.Text(Name);
    s.Int(ID);
}

void TAnbieterart::Read(TRentenLeser& l)
{
    Name = l.Text();
    ID = l.Int();
}

void TTarif::Write(TRentenSchreiber& s) const
{
    TKurzinfo::Write(s);
    // The order in this list is the stream order and must match the list in Read.
    for (const QString* a : {&Angabe1, &Angabe2, &Angabe3, &Angabe4})
        s.Text(*a);
    s.Int(Kennzahl1);
    s.Int(Kennzahl2);
    s.Double(Kennwert);
}

void TTarif::Read(TRentenLeser& l)
{
    TKurzinfo::Read(l);
    for (QString* a : {&Angabe1, &Angabe2, &Angabe3, &Angabe4})
        *a = l.Text();
    Kennzahl1 = l.Int();
    Kennzahl2 = l.Int();
    Kennwert = l.Double();
}

void TStrategie::Write(TRentenSchreiber& s) const
{
    TKurzinfo::Write(s);
    s.Text(Beschreibung);
}

void TStrategie::Read(TRentenLeser& l)
{
    TKurzinfo::Read(l);
    Beschreibung = l.Text();
}

void TZwischenergebnis::Write(TRentenSchreiber& s) const
{
    Anbieter.Write(s);
    Info.Write(s);
    Anbieterart.Write(s);
    Tarif.Write(s);
    Fonds.Write(s);
    Strategie.Write(s);
    // In this table codes and ordinals are the same numbers, 0 to 10, but the call still throws
    // for a value outside it.
    SchreibeEnum(s, TMM_AV_NEGATIVFILTER, Filtergrund);
}

void TZwischenergebnis::Read(TRentenLeser& l)
{
    Anbieter.Read(l);
    Info.Read(l);
    Anbieterart.Read(l);
    Tarif.Read(l);
    Fonds.Read(l);
    Strategie.Read(l);
    Filtergrund = LeseEnum(l, TMM_AV_NEGATIVFILTER);
}

void TRentenergebnis::Write(TRentenSchreiber& s) const
{
    // The record is 5 + 4 + 40 + 2 = 51 doubles, or 408 bytes, with no counts in between.
    // Rentenwert6 and Rentenwert7 stand before the 40 prognosis values, Rentenwert8 and
    // Rentenwert9 after them.
    SchreibeFeld(s, Rentenwert1bis5);
    for (double d : {RenteGarantiert, RentePrognose1Jahr, Rentenwert6, Rentenwert7})
        s.Double(d);
    SchreibeFeld(s, RentePrognose);
    s.Double(Rentenwert8);
    s.Double(Rentenwert9);
}

void TRentenergebnis::Read(TRentenLeser& l)
{
    LeseFeld(l, Rentenwert1bis5);
    for (double* d : {&RenteGarantiert, &RentePrognose1Jahr, &Rentenwert6, &Rentenwert7})
        *d = l.Double();
    LeseFeld(l, RentePrognose);
    Rentenwert8 = l.Double();
    Rentenwert9 = l.Double();
}

void TKapitalergebnis::Write(TRentenSchreiber& s) const
{
    SchreibeFeld(s, Kapitalwert1bis5);
    s.Double(KapitalGarantiert);
    s.Double(KapitalPrognose);
}

void TKapitalergebnis::Read(TRentenLeser& l)
{
    LeseFeld(l, Kapitalwert1bis5);
    KapitalGarantiert = l.Double();
    KapitalPrognose = l.Double();
}

void TBerechnungsergebnis::Write(TRentenSchreiber& s) const
{
    // One row of six values per year, so all six of a year stand together: 56 * 6 = 336 doubles,
    // or 2688 bytes, before the first nested record.
    for (const auto& jahr : Jahreswerte)
        SchreibeFeld(s, jahr);
    Rentenergebnis.Write(s);
    Kapitalergebnis.Write(s);
    s.Double(RenditeEigenbeitrag);
    s.Double(RenditeGesamtbeitrag);
    s.Double(Ergebniswert1);
    for (qint32 k : Kennzahl)
        s.Int(k);
    Info1.Write(s);
    Info2.Write(s);
    Tarif.Write(s);
    Strategie.Write(s);
    Info3.Write(s);
    // Unlike the arrays above, this list has no length fixed by its type.
    SchreibeListe(s, Infoliste);
    s.Double(Ergebniswert2);
    s.Text(Text1);
    s.Text(Text2);
}

void TBerechnungsergebnis::Read(TRentenLeser& l)
{
    for (auto& jahr : Jahreswerte)
        LeseFeld(l, jahr);
    Rentenergebnis.Read(l);
    Kapitalergebnis.Read(l);
    RenditeEigenbeitrag = l.Double();
    RenditeGesamtbeitrag = l.Double();
    Ergebniswert1 = l.Double();
    for (qint32& k : Kennzahl)
        k = l.Int();
    Info1.Read(l);
    Info2.Read(l);
    Tarif.Read(l);
    Strategie.Read(l);
    Info3.Read(l);
    LeseListe(l, Infoliste);
    Ergebniswert2 = l.Double();
    Text1 = l.Text();
    Text2 = l.Text();
}

void TBerechnungsfehler::Write(TRentenSchreiber& s) const
{
    s.Text(Text);
    s.Int(Code);
    Info1.Write(s);
    Info2.Write(s);
    Info3.Write(s);
}

void TBerechnungsfehler::Read(TRentenLeser& l)
{
    Text = l.Text();
    Code = l.Int();
    Info1.Read(l);
    Info2.Read(l);
    Info3.Read(l);
}

void TAnbieterDaten::Write(TRentenSchreiber& s) const
{
    s.Int(ID);
    s.Text(Name);
    s.Text(Zusatzname);
    s.Int(Kennzahl1);
    s.Int(Kennzahl2);
    Anbieterart.Write(s);
    s.Text(Beschreibung);
    for (qint32 k : Kennzahl3bis7)
        s.Int(k);
    // Telefon takes the seventh place and Angabe8 the eighth; sorting the list by name would shift
    // the texts against Read.
    for (const QString* a : {&Angabe1, &Angabe2, &Angabe3, &Angabe4, &Angabe5, &Angabe6, &Telefon, &Angabe8, &EMail, &Internet})
        s.Text(*a);
}

void TAnbieterDaten::Read(TRentenLeser& l)
{
    ID = l.Int();
    Name = l.Text();
    Zusatzname = l.Text();
    Kennzahl1 = l.Int();
    Kennzahl2 = l.Int();
    Anbieterart.Read(l);
    Beschreibung = l.Text();
    for (qint32& k : Kennzahl3bis7)
        k = l.Int();
    for (QString* a : {&Angabe1, &Angabe2, &Angabe3, &Angabe4, &Angabe5, &Angabe6, &Telefon, &Angabe8, &EMail, &Internet})
        *a = l.Text();
}

void TLeistungsfrage::Write(TRentenSchreiber& s) const
{
    s.Int(ID);
    s.Text(Kurztext);
    s.Text(Frage);
    s.Text(Langtext);
    s.Int(Kennzahl1);
    s.Int(Kennzahl2);
    s.Int(Kennzahl3);
}

void TLeistungsfrage::Read(TRentenLeser& l)
{
    ID = l.Int();
    Kurztext = l.Text();
    Frage = l.Text();
    Langtext = l.Text();
    Kennzahl1 = l.Int();
    Kennzahl2 = l.Int();
    Kennzahl3 = l.Int();
}

void TLeistungsantwort::Write(TRentenSchreiber& s) const
{
    s.Int(AntwortID);
    s.Text(Kurztext);
    s.Text(Antwort);
    // One byte wide, so the fields after it are not aligned to four bytes. Using Int here would
    // move FrageID and Kennzahl by three bytes.
    s.Byte(Kennung);
    s.Int(FrageID);
    s.Int(Kennzahl);
}

void TLeistungsantwort::Read(TRentenLeser& l)
{
    AntwortID = l.Int();
    Kurztext = l.Text();
    Antwort = l.Text();
    Kennung = l.Byte();
    FrageID = l.Int();
    Kennzahl = l.Int();
}

void TBanksparplan::Write(TRentenSchreiber& s) const
{
    s.Int(ID);
    s.Text(Anbieter);
    s.Text(Produkt);
    s.Int(Art);
    for (const QString* a : {&Angabe, &Telefon, &EMail, &Internet})
        s.Text(*a);
    s.Double(Wert1);
    s.Double(Wert2);
    // The explicit count sends 50 values, though the series in memory have kJahre entries.
    SchreibeReihe(s, Reihe1, kReihe);
    SchreibeReihe(s, Reihe2, kReihe);
    for (const auto& f : Faktoren)
        SchreibeFeld(s, f);
}

void TBanksparplan::Read(TRentenLeser& l)
{
    ID = l.Int();
    Anbieter = l.Text();
    Produkt = l.Text();
    Art = l.Int();
    for (QString* a : {&Angabe, &Telefon, &EMail, &Internet})
        *a = l.Text();
    Wert1 = l.Double();
    Wert2 = l.Double();
    // LeseReihe resets the series to kJahre zeros before filling the first 50, so nothing from an
    // earlier read remains in the tail.
    LeseReihe(l, Reihe1, kReihe);
    LeseReihe(l, Reihe2, kReihe);
    for (auto& f : Faktoren)
        LeseFeld(l, f);
}

void TFondssparplan::Write(TRentenSchreiber& s) const
{
    s.Int(ID);
    for (const QString* a : {&Anbieter, &Produkt, &Angabe, &Telefon, &EMail, &Internet})
        s.Text(*a);
    for (double w : {Wert1, Wert2, Wert3, Wert4})
        s.Double(w);
    // Kennzahl splits the five values: Wert5 can't join the loop above without changing the
    // format.
    s.Int(Kennzahl);
    s.Double(Wert5);
    for (const auto& f : Faktoren)
        SchreibeFeld(s, f);
}

void TFondssparplan::Read(TRentenLeser& l)
{
    ID = l.Int();
    for (QString* a : {&Anbieter, &Produkt, &Angabe, &Telefon, &EMail, &Internet})
        *a = l.Text();
    for (double* w : {&Wert1, &Wert2, &Wert3, &Wert4})
        *w = l.Double();
    Kennzahl = l.Int();
    Wert5 = l.Double();
    for (auto& f : Faktoren)
        LeseFeld(l, f);
}

void TFrageAntwort::Write(TRentenSchreiber& s) const
{
    s.Int(BanksparplanID);
    s.Int(FondssparplanID);
    s.Text(Frage);
    s.Text(Antwort);
}

void TFrageAntwort::Read(TRentenLeser& l)
{
    BanksparplanID = l.Int();
    FondssparplanID = l.Int();
    Frage = l.Text();
    Antwort = l.Text();
}

// Rebuilds the pointer list from the owned entries alone, so entries taken in by Add drop out. It
// must run after each change to m_eigene, because a vector that grows may move its elements and
// leave the old pointers dangling.
void TBSFragenkatalog::Neu()
{
    m_eintraege.clear();
    for (const TFrageAntwort& e : m_eigene)
        m_eintraege.push_back(&e);
}

// Goes through the pointers, so borrowed entries are written along with the owned ones, in index
// order. The count comes first and covers both kinds.
void TBSFragenkatalog::Write(TRentenSchreiber& s) const
{
    s.Int(qint32(m_eintraege.size()));
    for (const TFrageAntwort* e : m_eintraege)
        e->Write(s);
}

// Only the pointer is kept. The entry must stay where it is for as long as this catalogue uses it,
// so the catalogue owning it must not be read again or destroyed before then. With three entries
// present, the new one gets index 3.
int TBSFragenkatalog::Add(const TFrageAntwort* eintrag)
{
    m_eintraege.push_back(eintrag);
    return int(m_eintraege.size()) - 1;
}

// Returns the whole content in one piece. A file that can't be opened throws from DateiFehler, so
// the caller needs no check of its own; an empty file is no error here but gives an empty array.
QByteArray DateiInhalt(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        DateiFehler(datei, QStringLiteral("Datei nicht gefunden"));
    return f.readAll();
}

// Shows the bare file name without its folder. The reason is trimmed because the enum errors begin
// with a space. Passing both texts in one arg call matters: a "%2" inside the file name is then
// left as it is and not replaced by the reason.
void DateiFehler(const QString& datei, const QString& grund)
{
    throw EStreamFehler(QStringLiteral("Fehler beim Lesen der Datei %1: %2").arg(QFileInfo(datei).fileName(), grund.trimmed()));
}

} // namespace px::rente
