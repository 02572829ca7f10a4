#pragma once
// The record mappers of the archive file: the account record "K" and the booking record "B", and the
// facade that holds one archive object with one mapper of each kind.
#include "exchange/archive/uObjMml.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace px::exchange {

class TDMmlZOClass {
public:
    TDMmlZOClass(TObjMmlBase& archiv, const QString& section) : m_archiv(archiv), m_section(section) {}
    virtual ~TDMmlZOClass() = default;
    virtual void ReadRecord() = 0;
    virtual void WriteRecord() = 0;
    virtual void ClearRecord() = 0;

    bool OpenFirst() { return OpenNext(); }
    bool OpenNext();
    bool OpenFirstChild();
    bool OpenNextChild();
    void CloseChild() { m_archiv.CloseSubSection(); }
    void BeginRecord() { m_archiv.BeginSection(m_section); }
    void EndRecord() { m_archiv.EndSection(); }

protected:
    // Reads each key of the table once (the first line of a key counts); set(index, value) per key.
    template <class F> void LiesSchluessel(const std::vector<QByteArray>& keysUpper, F&& set);
    TObjMmlBase& m_archiv;
    QString m_section;
};

// The keys of an account record "K".
struct TMmlKontoFelder {
    int KontoID = 0, KontoTyp = 0, OnlineZugang = 0, Verrechnungstyp = 0, AnzahlDerBuchungen = 0, AnzahlDerKonten = 0;
    QString BLZ, Kontonummer, Kontoname, Kontowaehrung, InhaberName;
};

// The keys of a booking record "B" (columns of table Buchung).
struct TMmlBuchungFelder {
    int BuchungID = 0, KontoID = 0, EmpfAdressID = 0, Status = 0, Standort = 0, Art = 0, GegenkontoID = 0, SplittID = 0;
    // Booking number of archives from older program versions; never written.
    int BuchungsNr = 0;
    int KategorieID[5] = {0, 0, 0, 0, 0};
    QString Kategorie[5];
    double Buchungsdatum = 0, Valuta = 0, MWSTSatz = 0, Kurs = 0, BetragEUR = 0, ZAst = 0, SolZ = 0;
    QString Inhaberkontoname, EmpfBLZ, EmpfKontonummer, Empfaenger, Empfaengerkonto, Vorgang, Notiz, Verwendungszweck1bis8,
        Verwendungszweck9bis16, Waehrung, DateiAttachment, BuchNummer;
};

// The first key whose value differs between what was written and what was read back (dates to the
// millisecond, amounts to the cent); empty when they agree.
QString Unterschied(const TMmlKontoFelder& a, const TMmlKontoFelder& b);
QString Unterschied(const TMmlBuchungFelder& a, const TMmlBuchungFelder& b);

class TDMmlZOKonto : public TDMmlZOClass, public TMmlKontoFelder {
public:
    explicit TDMmlZOKonto(TObjMmlBase& archiv) : TDMmlZOClass(archiv, QStringLiteral("K")) {}
    void ReadRecord() override;
    void WriteRecord() override;
    void ClearRecord() override;
};

class TDMmlZOBuchung : public TDMmlZOClass, public TMmlBuchungFelder {
public:
    explicit TDMmlZOBuchung(TObjMmlBase& archiv) : TDMmlZOClass(archiv, QStringLiteral("B")) {}
    void ReadRecord() override;
    void WriteRecord() override;
    void ClearRecord() override;
    // The first date or amount of the record read that is none, with its line and key ("Zeile 12,
    // Feld BetragEUR: ..."); empty when every one was read.
    const QString& Fehler() const { return m_fehler; }

private:
    QString m_fehler;
};

// The facade: one archive object with its two mappers.
class TDMmlZOBase {
public:
    TDMmlZOBase();
    ~TDMmlZOBase();
    void SetFileName(const QString& datei) { m_archiv->SetFileName(datei); }
    void SetPassword(const QString& kennwort) { m_archiv->SetPassword(kennwort); }
    void SetCompressed(bool v) { m_archiv->SetCompressed(v); }
    void SetScrambled(bool v) { m_archiv->SetScrambled(v); }
    void NewArchive() { m_archiv->NewArchive(); }
    bool Write() { return m_archiv->Write(); }
    // True when reading failed (then Fehler() says why).
    bool Read();
    bool ReadError() const { return m_readError; }
    bool WrongPassword() const { return m_archiv->WrongPassword(); }
    double Version() const { return m_archiv->Version(); }
    const QString& Fehler() const { return m_archiv->Fehler(); }
    TObjMmlBase& Archiv() { return *m_archiv; }
    TDMmlZOKonto& Konto() { return *m_konto; }
    TDMmlZOBuchung& Buchung() { return *m_buchung; }

private:
    std::unique_ptr<TObjMmlBase> m_archiv;
    std::unique_ptr<TDMmlZOKonto> m_konto;
    std::unique_ptr<TDMmlZOBuchung> m_buchung;
    bool m_readError = false;
};

template <class F> void TDMmlZOClass::LiesSchluessel(const std::vector<QByteArray>& keys, F&& set)
{
    std::uint64_t gesehen = 0;
    size_t hint = 0;
    m_archiv.ForEachKey([&](TMmlWert key, TMmlWert wert) {
        auto gleich = [&](const QByteArray& k) {
            if (k.size() != key.size)
                return false;
            for (int i = 0; i < key.size; ++i) {
                char c = key.data[i];
                if (c >= 'a' && c <= 'z')
                    c = char(c - 32);
                if (c != k[i])
                    return false;
            }
            return true;
        };
        size_t idx = keys.size();
        if (hint < keys.size() && gleich(keys[hint]))
            idx = hint;
        else
            for (size_t i = 0; i < keys.size(); ++i)
                if (gleich(keys[i])) {
                    idx = i;
                    break;
                }
        if (idx >= keys.size() || (gesehen >> idx) & 1u)
            return;
        gesehen |= std::uint64_t(1) << idx;
        hint = idx + 1;
        set(int(idx), wert);
    });
}

} // namespace px::exchange
