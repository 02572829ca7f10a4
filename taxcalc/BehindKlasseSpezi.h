#pragma once
// Disability data of a person or a child. The library has no disability input, so every
// query answers nothing recorded.

namespace px::taxcalc {

class TBehindDat {
public:
    // value: the child number for a child, 0 for a person. The person number is not kept.
    TBehindDat(int value, int /*personNumber*/) : m_value(value) {}
    virtual ~TBehindDat() = default;
    virtual void Reset() {}

    int Nummer() const { return m_value; }
    virtual bool BehinderungGespeichert() const { return false; }
    // Disability lump sum, survivor lump sum and car costs of a disabled person.
    virtual int BetragA() const { return 0; }
    virtual int BetragB() const { return 0; }
    virtual int KfzKosten() const { return 0; }

private:
    int m_value;
};

class TBehindDatKind : public TBehindDat {
public:
    using TBehindDat::TBehindDat;
};

class TBehindDatPersDat : public TBehindDat {
public:
    using TBehindDat::TBehindDat;
};

} // namespace px::taxcalc
