#pragma once
// Basic data of one spouse: the flags the computation asks about a person.

namespace px::taxcalc {

class TGrunddatBase {
public:
    explicit TGrunddatBase(int personNumber) : m_personNumber(personNumber) {}
    virtual ~TGrunddatBase() = default;

    int PersonNumber() const { return m_personNumber; }
    int SpouseIndex() const { return m_personNumber - 1; }
    bool Aktiv() const { return m_active; }
    void Aktivieren(bool active) { m_active = active; }

    virtual void Neuladen() { m_kvSteuerfrei = false; }

    // An inactive object reloads before it answers.
    bool KVSteuerfreiFlag()
    {
        if (!m_active)
            Neuladen();
        return m_kvSteuerfrei;
    }
    bool ZweitesFlag()
    {
        if (!m_active)
            Neuladen();
        return m_zweitesFlag;
    }

protected:
    int m_personNumber;
    bool m_active = false;
    bool m_kvSteuerfrei = false;
    bool m_zweitesFlag = false;
};

} // namespace px::taxcalc
