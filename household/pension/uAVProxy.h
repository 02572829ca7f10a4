#pragma once
// The pension tariff calculator ("AVProxy") and its savings-plan library ("Korvani"), loaded by file
// name from the library folder with their three data files. One typed operation per question: the
// input set goes out as a stream, the answer comes back as records.
#include "platform/pension/uRentenErgebnisse.h"

#include <QLibrary>
#include <memory>

namespace px::household::rente {

// The records are the calculator's own; the household side uses them as they stand.
using namespace px::rente;

// A failure of the calculator or of its binding; the text is shown to the user.
class EAVFehler : public EStreamFehler {
public:
    using EStreamFehler::EStreamFehler;
};

// A calculation error of one tariff, with the calculator's record.
class EAVBerechnungsfehler : public EAVFehler {
public:
    EAVBerechnungsfehler(const QString& text, TBerechnungsfehler fehler) : EAVFehler(text), Fehler(std::move(fehler)) {}
    TBerechnungsfehler Fehler;
};

inline constexpr int kEingabePuffer = 8192;
inline constexpr int kAusgabePuffer = 64000;
inline constexpr int kBankEingabe = 2944, kFondsEingabe = 2528, kSparplanErgebnis = 3320;

// The fields of a savings-plan result the program reads.
struct TSparplanErgebnis {
    QString Hinweis;
    double KapitalGarantiert = 0, KapitalPrognose = 0, RenteGarantiert = 0, RentePrognose = 0;
    double RenditeEigenbeitrag = 0, RenditeGesamtbeitrag = 0;
};

// The folder of the calculator's libraries and data files ("" when none is installed).
QString AVOrdner();
// The access code handed to avInit: an installation setting.
int AVZugangscode();

// The packed input records of the savings-plan functions.
QByteArray BankEingabe(const TEingaben& e, const TBanksparplan& p);
QByteArray FondsEingabe(const TEingaben& e, const TFondssparplan& p);
// The readable fields of a 3320-byte result record, forecast raised to the guarantee.
TSparplanErgebnis LeseSparplanErgebnis(const QByteArray& ergebnis);

class TAVProxy {
public:
    // Loads both libraries, reads the data files, binds every function and initialises the
    // calculator; throws EAVFehler with the reason.
    explicit TAVProxy(const QString& ordner = AVOrdner());
    ~TAVProxy();
    TAVProxy(const TAVProxy&) = delete;
    TAVProxy& operator=(const TAVProxy&) = delete;

    TKurzinfoliste Bundeslaender();
    TPersonengruppen Personengruppen();
    int Steuersatz(int einkommen, int steuertabelle);
    TFoerderungen Foerderrechner(const TEingaben& e);
    TFoerderungen Kinderoptimierung(const TEingaben& e);
    TZwischenergebnisse Zwischenergebnis(int modus, const TEingaben& e);
    TBerechnungsergebnis Einzelergebnis(const TEingaben& e);
    TAnbieterDaten Anbieterdaten(int anbieterId);
    TLeistungsantworten Tarifantworten(int tarifId, int strategieId);
    TLeistungsantworten Leistungsantworten(int tarifId);
    TLeistungsfragen Leistungsfragen(int produktArt);
    TSparplanErgebnis Banksparplan(int id, const TEingaben& e);
    TSparplanErgebnis Fondssparplan(int id, const TEingaben& e);

    const TBankSparplaene& Banksparplaene() const { return m_bank; }
    const TFondsSparplaene& Fondssparplaene() const { return m_fonds; }
    TAnbieterDaten SparplanAnbieter(int bankId, int fondsId) const;
    std::unique_ptr<TBSFragenkatalog> SparplanFragen(int bankId, int fondsId) const;

    // The library itself (tests reach the stand-in's own test exports through it).
    QLibrary& Rechner() { return m_av; }
    QLibrary& Sparplaene() { return m_rk; }

private:
    using TFunktion = QFunctionPointer;
    TFunktion Binde(QLibrary& lib, const char* name);
    // Serialises the input set into the input buffer; refused when it does not fit.
    void Eingabe(const TEingaben& e);
    template <class T>
    T Lies(const char* fehlertext) const;

    QLibrary m_av, m_rk;
    QByteArray m_ein, m_aus;
    qint32 m_einLaenge = 0;
    TBankSparplaene m_bank;
    TFondsSparplaene m_fonds;
    TBSFragenkatalog m_fragen;
    std::vector<std::pair<QByteArray, TFunktion>> m_funktionen;
};

} // namespace px::household::rente
