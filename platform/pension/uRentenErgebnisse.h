/*
 * Defines the result and data file records and reads a whole data file into a list of them. The
 * result records nest smaller ones and reuse the input records' types, such as TZulagen and
 * TKurzinfo. For a data file, LeseDatendatei loads the bytes, lets a TRentenLeser take the records
 * from them and then checks that nothing is left over. The kMinGroesse constants give a record's
 * smallest size in the stream, reached when its texts are empty, and must follow each change to
 * its fields.
 */
#pragma once
// The records of the pension tariff calculator's answers and of its three data files (bank plans,
// fund plans, question catalogue), in their stream form.
#include "platform/pension/uRentenEingaben.h"

namespace px::rente {

// Holds a subsidy result including the series it was based on. TEingaben::ZulagenVon can point at
// such a Zulagen member, in which case this record has to outlive the writing of the input.
struct TFoerderung {
    TZulagen Zulagen;
    double Steuervorteil = 0;
    // Each series starts with kJahre zeros, so it can be indexed by year before anything is read.
    TJahresreihe Quote = TJahresreihe(kJahre), Zulage = TJahresreihe(kJahre), Gesamtbeitrag = TJahresreihe(kJahre),
                 Reihe4 = TJahresreihe(kJahre);
    double Wert1 = 0, Wert2 = 0, Wert3 = 0, Wert4 = 0;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

struct TFoerderungen {
    // [contribution mode 0..3][person slot 0..1]
    std::array<std::array<TFoerderung, 2>, 4> Varianten;
    TFoerderung Gesamt;
    TKinder Kinder;
    // One value per person slot. It is streamed right after that slot's four variants, not at the
    // place it has here.
    std::array<qint32, 2> Jahre{};
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

struct TAnbieterart {
    QString Name;
    qint32 ID = 0;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

// Write and Read hide the base versions and are not virtual: called through a TKurzinfo reference,
// they would handle only Name and ID.
struct TTarif : TKurzinfo {
    QString Angabe1, Angabe2, Angabe3, Angabe4;
    qint32 Kennzahl1 = 0, Kennzahl2 = 0;
    double Kennwert = 0;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

struct TStrategie : TKurzinfo {
    QString Beschreibung;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

struct TZwischenergebnis {
    // An empty text still takes its four-byte length. Tarif needs 8 + 4 * 4 + 2 * 4 + 8 = 40, the
    // five short records 8 each and the filter code 4: 40 + 40 + 4 = 84.
    static constexpr int kMinGroesse = 84;
    TKurzinfo Anbieter, Info;
    TAnbieterart Anbieterart;
    TTarif Tarif;
    TKurzinfo Fonds, Strategie;
    int Filtergrund = 0; // TMM_AV_NEGATIVFILTER ordinal
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};
using TZwischenergebnisse = std::vector<TZwischenergebnis>;

struct TRentenergebnis {
    std::array<double, 5> Rentenwert1bis5{};
    double RenteGarantiert = 0, RentePrognose1Jahr = 0, Rentenwert6 = 0, Rentenwert7 = 0;
    std::array<double, 40> RentePrognose{};
    double Rentenwert8 = 0, Rentenwert9 = 0;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

struct TKapitalergebnis {
    std::array<double, 5> Kapitalwert1bis5{};
    double KapitalGarantiert = 0, KapitalPrognose = 0;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

struct TBerechnungsergebnis {
    // The first index is the year, the second one of its six values.
    std::array<std::array<double, 6>, kJahre> Jahreswerte{};
    TRentenergebnis Rentenergebnis;
    TKapitalergebnis Kapitalergebnis;
    double RenditeEigenbeitrag = 0, RenditeGesamtbeitrag = 0, Ergebniswert1 = 0;
    std::array<qint32, 4> Kennzahl{};
    TKurzinfo Info1, Info2;
    TTarif Tarif;
    TStrategie Strategie;
    TKurzinfo Info3;
    TKurzinfoliste Infoliste;
    double Ergebniswert2 = 0;
    QString Text1, Text2;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

struct TBerechnungsfehler {
    QString Text;
    qint32 Code = 0;
    TKurzinfo Info1, Info2, Info3;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

struct TAnbieterDaten {
    qint32 ID = 0;
    QString Name, Zusatzname;
    qint32 Kennzahl1 = 0, Kennzahl2 = 0;
    TAnbieterart Anbieterart;
    QString Beschreibung;
    std::array<qint32, 5> Kennzahl3bis7{};
    QString Angabe1, Angabe2, Angabe3, Angabe4, Angabe5, Angabe6, Telefon, Angabe8, EMail, Internet;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

struct TLeistungsfrage {
    // Four numbers and three text lengths of four bytes each: 7 * 4 = 28.
    static constexpr int kMinGroesse = 28;
    qint32 ID = 0;
    QString Kurztext, Frage, Langtext;
    qint32 Kennzahl1 = 0, Kennzahl2 = 0, Kennzahl3 = 0;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};
using TLeistungsfragen = std::vector<TLeistungsfrage>;

struct TLeistungsantwort {
    // Three numbers and two text lengths make 20 bytes, and Kennung adds a single one.
    static constexpr int kMinGroesse = 21;
    qint32 AntwortID = 0;
    QString Kurztext, Antwort;
    quint8 Kennung = 0; // one byte, not four
    qint32 FrageID = 0;
    qint32 Kennzahl = 0;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};
using TLeistungsantworten = std::vector<TLeistungsantwort>;

// "bank.bin"
struct TBanksparplan {
    // 8 bytes for ID and Art, 24 for six text lengths, 16 for two values, 2 * 50 * 8 = 800 for the
    // series and 4 * 6 * 8 = 192 for the factors: 1040 in all.
    static constexpr int kMinGroesse = 1040;
    static constexpr int kReihe = 50;
    qint32 ID = 0;
    QString Anbieter, Produkt;
    qint32 Art = 0;
    QString Angabe, Telefon, EMail, Internet;
    double Wert1 = 0, Wert2 = 0;
    TJahresreihe Reihe1 = TJahresreihe(kJahre), Reihe2 = TJahresreihe(kJahre); // 50 streamed, the last 6 stay 0
    std::array<std::array<double, 6>, 4> Faktoren{};
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

// "fonds.bin"
struct TFondssparplan {
    // 8 bytes for two numbers, 24 for six text lengths, 40 for five values and 192 for the
    // factors: 264 in all.
    static constexpr int kMinGroesse = 264;
    qint32 ID = 0;
    QString Anbieter, Produkt, Angabe, Telefon, EMail, Internet;
    double Wert1 = 0, Wert2 = 0, Wert3 = 0, Wert4 = 0;
    qint32 Kennzahl = 1;
    double Wert5 = 0;
    std::array<std::array<double, 6>, 4> Faktoren{};
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
};

// "Fragen.bin"
struct TFrageAntwort {
    // Two IDs and two text lengths of four bytes each.
    static constexpr int kMinGroesse = 16;
    qint32 BanksparplanID = 0, FondssparplanID = 0;
    QString Frage, Antwort;
    void Write(TRentenSchreiber& s) const;
    void Read(TRentenLeser& l);
    // Both IDs 0: the entry belongs to no plan.
    bool OhnePlan() const { return BanksparplanID == 0 && FondssparplanID == 0; }
};

using TBankSparplaene = std::vector<TBanksparplan>;
using TFondsSparplaene = std::vector<TFondssparplan>;

// A list of questions that mixes its own entries with ones borrowed from other catalogues. Readers
// see only the pointer list, so both kinds look alike by index.
class TBSFragenkatalog {
public:
    TBSFragenkatalog() = default;
    // The entries point into the owned list: a copy would point into the original.
    TBSFragenkatalog(const TBSFragenkatalog&) = delete;
    TBSFragenkatalog& operator=(const TBSFragenkatalog&) = delete;
    void Read(TRentenLeser& l)
    {
        LeseListe(l, m_eigene);
        // The pointers are set only once the list is complete. Entries added before the read are
        // gone afterwards and have to be added again.
        Neu();
    }
    void Write(TRentenSchreiber& s) const;
    // Appends an entry another catalogue owns; returns its index.
    int Add(const TFrageAntwort* eintrag);
    int Count() const { return int(m_eintraege.size()); }
    // The index is not checked; it must be from 0 to Count() - 1.
    const TFrageAntwort& operator[](int i) const { return *m_eintraege[size_t(i)]; }

private:
    void Neu();
    // Owns the entries that m_eintraege points to. Changing it without calling Neu would leave
    // those pointers stale.
    std::vector<TFrageAntwort> m_eigene;
    std::vector<const TFrageAntwort*> m_eintraege;
};

// Reads a data file as a list of records; a file that is missing, cut short or holds more than its
// records is refused with the file named.
template <class Liste>
void LeseDatendatei(const QString& datei, Liste& liste);
QByteArray DateiInhalt(const QString& datei);
// Being marked as never returning, it can end a branch without a return or throw after it.
[[noreturn]] void DateiFehler(const QString& datei, const QString& grund);

template <class Liste>
void LeseDatendatei(const QString& datei, Liste& liste)
{
    // Stands outside the try block: an error from here already names the file and would otherwise
    // be wrapped a second time.
    const QByteArray inhalt = DateiInhalt(datei);
    TRentenLeser l(inhalt);
    try {
        // The catalogue needs its own Read, which also rebuilds its pointers. The choice is made
        // at compile time, so the branch not taken need not compile for the given list type.
        if constexpr (std::is_same_v<Liste, TBSFragenkatalog>)
            liste.Read(l);
        else
            LeseListe(l, liste);
    } catch (const EStreamFehler& e) {
        // Replaces the reader's error, which doesn't know the file, by one that names it. The new
        // exception leaves the function, since a handler doesn't catch what it throws itself.
        DateiFehler(datei, e.Text());
    }
    // Reached only if all records were read. Bytes left over mean that the count or the record
    // layout doesn't fit the file.
    if (!l.AmEnde())
        DateiFehler(datei, QStringLiteral("Daten hinter dem letzten Eintrag"));
}

} // namespace px::rente
