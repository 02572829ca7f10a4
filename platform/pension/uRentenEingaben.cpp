/*
 * Turns the calculator's input records into one flat stream and back, field by field. TEingaben
 * drives the whole: persons, children, options, subsidies and filter settings go through their own
 * Write or Read, while its plain fields go straight to the stream. The stream carries no field
 * names, so a Read must take the same types in the same order as its Write, and a change to one
 * needs the same change in the other. A read that fails throws, leaving the fields taken before it
 * already overwritten. AlterAm stands apart and works on dates alone.
 */
#include "platform/pension/uRentenEingaben.h"

namespace px::rente {

void TKurzinfo::Write(TRentenSchreiber& s) const
{
    s.Text(Name);
    s.Int(ID);
}

void TKurzinfo::Read(TRentenLeser& l)
{
    Name = l.Text();
    ID = l.Int();
}

void TPersonengruppe::Write(TRentenSchreiber& s) const
{
    // The qualified call runs the base record's Write; an unqualified one would call this method
    // again without end.
    TKurzinfo::Write(s);
    s.Bool(Foerderwuerdig);
}

void TPersonengruppe::Read(TRentenLeser& l)
{
    TKurzinfo::Read(l);
    Foerderwuerdig = l.Bool();
}

void TEinkommen::Write(TRentenSchreiber& s) const
{
    s.Int(Reserve);
    s.Double(Brutto);
    s.Double(ZuVersteuern);
    s.Double(Zusatz1);
    s.Double(Zusatz2);
}

void TEinkommen::Read(TRentenLeser& l)
{
    Reserve = l.Int();
    Brutto = l.Double();
    ZuVersteuern = l.Double();
    Zusatz1 = l.Double();
    Zusatz2 = l.Double();
}

void TPersonendaten::Write(TRentenSchreiber& s) const
{
    s.Datum(Geburtsdatum);
    // Enum fields hold ordinals, but the stream holds codes: ordinal 0 of TMM_GESCHLECHT goes out
    // as 1. An ordinal outside the table throws here, while writing.
    SchreibeEnum(s, TMM_GESCHLECHT, Geschlecht);
    s.Double(IndividualBeitrag);
    s.Bool(HatVertrag);
    s.Bool(Foerderwuerdig);
    s.Int(KirchensteuerID);
    SchreibeEnum(s, TMM_BEITRAGSART, BeitragsArt);
    Einkommen.Write(s);
    s.Int(Rentenbeginn);
    s.Double(Steuersatz);
}

void TPersonendaten::Read(TRentenLeser& l)
{
    Geburtsdatum = l.Datum();
    Geschlecht = LeseEnum(l, TMM_GESCHLECHT);
    IndividualBeitrag = l.Double();
    HatVertrag = l.Bool();
    Foerderwuerdig = l.Bool();
    KirchensteuerID = l.Int();
    BeitragsArt = LeseEnum(l, TMM_BEITRAGSART);
    Einkommen.Read(l);
    Rentenbeginn = l.Int();
    Steuersatz = l.Double();
}

void TKind::Write(TRentenSchreiber& s) const
{
    s.Datum(Geburtsdatum);
    s.Int(KindergeldBis);
    SchreibeEnum(s, TMM_ZUORDNUNG, Zuordnung);
}

void TKind::Read(TRentenLeser& l)
{
    Geburtsdatum = l.Datum();
    KindergeldBis = l.Int();
    Zuordnung = LeseEnum(l, TMM_ZUORDNUNG);
}

void TRentenoptionen::Write(TRentenSchreiber& s) const
{
    SchreibeEnum(s, TMM_BEZUGSFORM, Bezugsform);
    SchreibeEnum(s, TMM_ZAHLWEISE, Rentenzahlweise);
    s.Int(Garantiezeit);
}

void TRentenoptionen::Read(TRentenLeser& l)
{
    Bezugsform = LeseEnum(l, TMM_BEZUGSFORM);
    Rentenzahlweise = LeseEnum(l, TMM_ZAHLWEISE);
    Garantiezeit = l.Int();
}

TZulagen::TZulagen()
    : Eigenbeitrag(kJahre, 0.0), Reihe2(kJahre, 0.0), Reihe3(kJahre, 0.0), Reihe4(kJahre, 0.0), Reihe5(kJahre, 0.0)
{
}

void TZulagen::Write(TRentenSchreiber& s) const
{
    // Years form the outer loop, so the first five values are the first entries of the five
    // series. A series shorter than kJahre is filled up with 0, which keeps the number of values
    // fixed.
    for (size_t j = 0; j < size_t(kJahre); ++j)
        for (const TJahresreihe* r : {&Eigenbeitrag, &Reihe2, &Reihe3, &Reihe4, &Reihe5})
            s.Double(j < r->size() ? (*r)[j] : 0.0);
    s.Double(Endbetrag);
    s.Bool(Kennung);
}

void TZulagen::Read(TRentenLeser& l)
{
    // Each series gets its full length before the loop below indexes it, whatever length it had
    // before.
    for (TJahresreihe* r : {&Eigenbeitrag, &Reihe2, &Reihe3, &Reihe4, &Reihe5})
        r->assign(kJahre, 0.0);
    for (size_t j = 0; j < size_t(kJahre); ++j)
        for (TJahresreihe* r : {&Eigenbeitrag, &Reihe2, &Reihe3, &Reihe4, &Reihe5})
            (*r)[j] = l.Double();
    Endbetrag = l.Double();
    Kennung = l.Bool();
}

// Same data as Write in a different order and without Kennung, so Read can't take it back. The
// second value here is Eigenbeitrag[1]; in Write it is Reihe2[0].
QByteArray TZulagen::Block() const
{
    TRentenSchreiber s;
    for (const TJahresreihe* r : {&Eigenbeitrag, &Reihe2, &Reihe3, &Reihe4, &Reihe5})
        SchreibeReihe(s, *r);
    s.Double(Endbetrag);
    return s.Daten();
}

void TFiltervorgaben::Write(TRentenSchreiber& s) const
{
    // Switch 16 stands before switch 15 in the stream.
    for (int i = 0; i < 14; ++i)
        s.Int(Schalter[size_t(i)]);
    // Indices are one below the switch numbers: index 15 is switch 16.
    s.Int(Schalter[15]);
    s.Int(Schalter[14]);
    for (qint32 g : GrenzeA)
        s.Int(g);
    s.Bool(SchalterA);
    for (qint32 g : GrenzeB)
        s.Int(g);
    s.Bool(SchalterB);
    for (qint32 g : GrenzeC)
        s.Int(g);
    s.Bool(SchalterC);
    s.Int(GrenzeD);
    s.Double(GrenzeE);
}

void TFiltervorgaben::Read(TRentenLeser& l)
{
    // A switch takes a whole Int in the stream but one byte in memory, so only 0 to 255 come back
    // unchanged.
    for (int i = 0; i < 14; ++i)
        Schalter[size_t(i)] = quint8(l.Int());
    Schalter[15] = quint8(l.Int());
    Schalter[14] = quint8(l.Int());
    for (qint32& g : GrenzeA)
        g = l.Int();
    SchalterA = l.Bool();
    for (qint32& g : GrenzeB)
        g = l.Int();
    SchalterB = l.Bool();
    for (qint32& g : GrenzeC)
        g = l.Int();
    SchalterC = l.Bool();
    GrenzeD = l.Int();
    GrenzeE = l.Double();
}

void TEingaben::Write(TRentenSchreiber& s) const
{
    // The clamp keeps the loop inside the two-slot array and makes the count sent match the person
    // records that follow.
    const int n = std::clamp(AnzahlPersonen, 0, 2);
    s.Int(n);
    for (int i = 0; i < n; ++i)
        Personen[size_t(i)].Write(s);
    Kinder.Write(s);
    s.Int(Modus);
    SchreibeEnum(s, TMM_ProduktArt, ProduktArt);
    s.Int(Rentenbeginn);
    SchreibeEnum(s, TMM_ZAHLWEISE, Zahlweise);
    s.Double(Annahme1);
    s.Double(Annahme2);
    Rentenoptionen.Write(s);
    s.Double(Eigenbeitrag);
    s.Double(Wertentwicklung);
    s.Int(TarifID);
    s.Int(FondsID);
    s.Int(AnbieterID);
    s.Int(Reserve1);
    s.Int(Reserve2);
    SchreibeEnum(s, TMM_STEUERTABELLE, Steuertabelle);
    s.Int(StrategieID);
    s.Datum(Vertragsbeginn);
    (ZulagenVon ? *ZulagenVon : Zulagen).Write(s);
    Filtervorgaben.Write(s);
}

void TEingaben::Read(TRentenLeser& l)
{
    AnzahlPersonen = l.Int();
    // The check must come before the loop, which indexes the two-slot array with this count. With
    // one person, Personen[1] keeps what it held before.
    if (AnzahlPersonen < 1 || AnzahlPersonen > 2)
        throw EStreamFehler(QStringLiteral("Kann nicht aus Stream lesen, ungültige Anzahl der Personen"));
    for (int i = 0; i < AnzahlPersonen; ++i)
        Personen[size_t(i)].Read(l);
    Kinder.Read(l);
    Modus = l.Int();
    ProduktArt = LeseEnum(l, TMM_ProduktArt);
    Rentenbeginn = l.Int();
    Zahlweise = LeseEnum(l, TMM_ZAHLWEISE);
    Annahme1 = l.Double();
    Annahme2 = l.Double();
    Rentenoptionen.Read(l);
    Eigenbeitrag = l.Double();
    Wertentwicklung = l.Double();
    TarifID = l.Int();
    FondsID = l.Int();
    AnbieterID = l.Int();
    Reserve1 = l.Int();
    Reserve2 = l.Int();
    Steuertabelle = LeseEnum(l, TMM_STEUERTABELLE);
    StrategieID = l.Int();
    Vertragsbeginn = l.Datum();
    // Write prefers ZulagenVon to Zulagen. If an old pointer stayed set, writing this record again
    // would send that other record's series and not the ones read here.
    ZulagenVon = nullptr;
    Zulagen.Read(l);
    Filtervorgaben.Read(l);
}

// The difference in years counts one too many until the birthday is reached, so it is then lowered
// by one. Born on 15 June 2000, a person is 24 - 1 = 23 on 14 June 2024 and 24 a day later.
int AlterAm(const QDate& geburt, const QDate& tag)
{
    if (!geburt.isValid() || !tag.isValid())
        return 0;
    int a = tag.year() - geburt.year();
    if (tag.month() < geburt.month() || (tag.month() == geburt.month() && tag.day() < geburt.day()))
        --a;
    return a;
}

} // namespace px::rente
