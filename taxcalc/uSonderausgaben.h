#pragma once
// Special expenses of the current person and document: provident expenses under the rules
// before 2005 and from 2005 (the larger result counts), the standard provident allowance, the
// subsidised pension contract, church tax, school fees, donations and the lump sum. Every
// intermediate figure goes into the calculation tree.
#include <array>
#include <cstddef>

namespace px::taxcalc {

class CalcContext;

// Subsidised pension contracts of both spouses. Spouse numbers 1 and 2; any other = either/both.
class TBereRiesterBase {
public:
    TBereRiesterBase(bool /*flagA*/, bool /*flagB*/) {}
    virtual ~TBereRiesterBase() = default;

    bool HatVertrag(int spouse) const;
    double Zulage(int spouse) const;
    double Beitraege(int spouse) const;
    bool MittelbarBerechtigt(int spouse) const { return m_ehegatte[idx(spouse)].mittelbar; }
    bool ZweiterVertrag(int spouse) const { return m_ehegatte[idx(spouse)].zweiter; }

protected:
    struct Ehegatte {
        bool vertrag = false;
        double zulage = 0.0;
        double beitraege = 0.0;
        bool mittelbar = false;
        bool zweiter = false;
    };
    static std::size_t idx(int spouse) { return spouse == 2 ? 1 : 0; }
    std::array<Ehegatte, 2> m_ehegatte{};
};

class TBereRiester : public TBereRiesterBase {
public:
    explicit TBereRiester(const CalcContext& context);
};

// Special-expense amounts of both spouses; the library has only the unlimited ones.
class TSonderAusgBase {
public:
    virtual ~TSonderAusgBase() = default;
    double Ausbildungskosten(int spouse) const { return m_e[idx(spouse)].ausbildung; }
    double Unbeschraenkt(int spouse) const { return m_e[idx(spouse)].unbeschraenkt; }
    double ProzentTeil(int spouse) const { return m_e[idx(spouse)].basis * m_e[idx(spouse)].prozent / 100.0; }
    double Unterhalt(int spouse) const { return m_e[idx(spouse)].unterhalt; }

protected:
    struct Ehegatte {
        double ausbildung = 0.0, unbeschraenkt = 0.0, prozent = 0.0, basis = 0.0, unterhalt = 0.0;
        std::array<bool, 3> flags{};
    };
    static std::size_t idx(int spouse) { return spouse == 2 ? 1 : 0; }
    std::array<Ehegatte, 2> m_e{};
};

class TSonderAusg : public TSonderAusgBase {
public:
    explicit TSonderAusg(const CalcContext& context);
};

// Provider of one kind of insurance contribution by spouse.
class TVersich {
public:
    virtual ~TVersich() = default;
    virtual double Erstattungen(int /*spouse*/) const { return 0.0; }
    virtual double Beitraege(int spouse) const = 0;
    virtual int ErstattungenAufgerundet(int spouse) const;
    virtual int BeitraegeAufgerundet(int spouse) const;
    int NettoBeitrag(int spouse) const { return BeitraegeAufgerundet(spouse) - ErstattungenAufgerundet(spouse); }
};

// Voluntary care insurance: the household's one input, for either spouse.
class TPflegevers : public TVersich {
public:
    explicit TPflegevers(const CalcContext& context) : m_context(context) {}
    double Beitraege(int spouse) const override;

private:
    const CalcContext& m_context;
};

int SonderausgabenBerechnen(CalcContext& context);
int VorsorgeaufwandBerechnen(CalcContext& context);
int VorsorgeAltBerechnen(CalcContext& context, int lohn2, int lohn1, int sozLohn2, int sozLohn1);
double AltersvorsorgeNeuBerechnen(CalcContext& context, int rentenLohn1, int rentenLohn2);
int SonstigeVersicherungen(CalcContext& context, int& pflege1, int& pflege2);
int VorsorgepauschaleNeu(CalcContext& context);
int VorsorgepauschaleAlt(CalcContext& context);
// Adds the other special expenses to the running total.
void UebrigeSonderausgaben(CalcContext& context, int unbeschraenkt, int& laufendeSumme);
int SpendenBerechnen(CalcContext& context);
int AusbildungskostenAbzug(CalcContext& context, int spouse);
int RiesterAbzugBerechnen(CalcContext& context);

} // namespace px::taxcalc
