#pragma once
// The input records of a question to the pension tariff calculator, in their stream form.
#include "platform/pension/uRentenStream.h"

#include <array>
#include <memory>

namespace px::rente {

struct TKurzinfo {
    static constexpr int kMinGroesse = 8;
    QString Name;
    qint32 ID = 0;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};
using TKurzinfoliste = std::vector<TKurzinfo>;

struct TPersonengruppe : TKurzinfo {
    static constexpr int kMinGroesse = 12;
    bool Foerderwuerdig = false;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};
using TPersonengruppen = std::vector<TPersonengruppe>;

struct TEinkommen {
    qint32 Reserve = 0;
    double Brutto = 0, ZuVersteuern = 0, Zusatz1 = 0, Zusatz2 = 0;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

struct TPersonendaten {
    QDate Geburtsdatum;
    int Geschlecht = 0; // TMM_GESCHLECHT ordinal
    double IndividualBeitrag = 0;
    bool HatVertrag = false;
    bool Foerderwuerdig = false;
    qint32 KirchensteuerID = 0;
    int BeitragsArt = 0; // TMM_BEITRAGSART ordinal
    TEinkommen Einkommen;
    qint32 Rentenbeginn = 0;
    double Steuersatz = 0;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

struct TKind {
    static constexpr int kMinGroesse = 20;
    QDate Geburtsdatum;
    qint32 KindergeldBis = 0;
    int Zuordnung = 0; // TMM_ZUORDNUNG ordinal
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};
struct TKinder {
    std::vector<TKind> Liste;
    // Makes the list n long, keeping the children there are.
    void SetCount(int n) { Liste.resize(size_t(std::max(n, 0))); }
    void Write(TRentenSchreiber& s) const { SchreibeListe(s, Liste); }
    void Read(TRentenLeser& l) { LeseListe(l, Liste); }
};

struct TRentenoptionen {
    int Bezugsform = 0;      // TMM_BEZUGSFORM ordinal
    int Rentenzahlweise = 4; // TMM_ZAHLWEISE ordinal: monatlich
    qint32 Garantiezeit = 10;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

struct TZulagen {
    static constexpr int kBlockGroesse = 5 * kJahre * 8 + 8;
    TZulagen();
    TJahresreihe Eigenbeitrag, Reihe2, Reihe3, Reihe4, Reihe5;
    double Endbetrag = 0;
    bool Kennung = false;
    // Year by year, five values a year, then Endbetrag and Kennung.
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
    // The five series one after another, then Endbetrag (2248 bytes).
    QByteArray Block() const;
};

struct TFiltervorgaben {
    std::array<quint8, 16> Schalter{}; // switches 1..16
    std::array<qint32, 4> GrenzeA{}, GrenzeB{};
    bool SchalterA = false, SchalterB = false, SchalterC = false;
    std::array<qint32, 2> GrenzeC{};
    qint32 GrenzeD = 0;
    double GrenzeE = 0;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

struct TEingaben {
    qint32 AnzahlPersonen = 1;
    std::array<TPersonendaten, 2> Personen;
    TKinder Kinder;
    qint32 Modus = 0;
    int ProduktArt = 0; // TMM_ProduktArt ordinal
    qint32 Rentenbeginn = 0;
    int Zahlweise = 0; // TMM_ZAHLWEISE ordinal
    double Annahme1 = 6.0, Annahme2 = 5.0;
    TRentenoptionen Rentenoptionen;
    double Eigenbeitrag = 0;
    double Wertentwicklung = 0;
    qint32 TarifID = 0, FondsID = 0, AnbieterID = 0, Reserve1 = 0, Reserve2 = 0;
    int Steuertabelle = 0; // TMM_STEUERTABELLE ordinal
    qint32 StrategieID = 0;
    QDate Vertragsbeginn;
    TZulagen Zulagen;
    // Set: the series of a subsidy result are sent in place of Zulagen (the result keeps them).
    const TZulagen* ZulagenVon = nullptr;
    TFiltervorgaben Filtervorgaben;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

// Completed years of life on the given day; 0 when either date is unset. Both sides of the calculator
// count a person's age at contract start this way.
int AlterAm(const QDate& geburt, const QDate& tag);

} // namespace px::rente
