#pragma once
// Copies, at the end of every run, each computed spouse's wage and expense figures, address
// texts, religion, shares and sums into the per-spouse fields of the tree. Nothing of the
// computation reads them back.
#include "taxcalc/BehindKlasseSpezi.h"

#include <QString>

namespace px::taxcalc {

class CalcContext;
class TFastNodeAccess;

class TXMLBereProEgaBase {
public:
    TXMLBereProEgaBase(CalcContext& ctx, int spouseIndex, bool disabilityStored);
    virtual ~TXMLBereProEgaBase() = default;
    TXMLBereProEgaBase(const TXMLBereProEgaBase&) = delete;
    TXMLBereProEgaBase& operator=(const TXMLBereProEgaBase&) = delete;

    int SpouseIndex() const { return m_spouse; }
    int PersonNumber() const { return m_spouse + 1; }

    virtual QString AddressLine() const;
    virtual double BestAnteilAgB() const { return 100.0; }
    virtual bool KindFlag(int /*person*/, int /*kind*/) const { return false; }
    virtual int FamilienstandWert() const { return 0; }
    virtual void Religion(QString& code, QString& name) const
    {
        code.clear();
        name.clear();
    }
    virtual double AnteilAgB() const { return 100.0; }
    virtual QString NameWert() const { return {}; }
    virtual QString PLZOrtWert() const { return {}; }
    virtual QString StrasseWert() const { return {}; }
    virtual QString TitelWert() const { return {}; }
    virtual void PersonHook(int /*personNumber*/) {}
    virtual void Transfer();
    virtual QString VornameWert() const { return {}; }

    // Neutral salutation: the library knows no one's sex, so spouses are persons A and B.
    QString AnredeText() const;
    QString NameText() const;

    // Write for this spouse into document 0 and, in joint assessment, documents 1 and 2.
    void SetBooleanForDocs(TFastNodeAccess* field, bool value);
    void SetFloatForDocs(TFastNodeAccess* field, double value);
    void SetIntegerForDocs(TFastNodeAccess* field, int value);
    void SetTextForDocs(TFastNodeAccess* field, const QString& value);

    void SumDocument(int document);

protected:
    bool joint() const;
    CalcContext& m_ctx;

private:
    int m_spouse;
    bool m_disabilityStored;
    TBehindDatPersDat m_own;
    TBehindDatPersDat m_other;
};

class TXMLBereProEga : public TXMLBereProEgaBase {
public:
    using TXMLBereProEgaBase::TXMLBereProEgaBase;
    void Religion(QString& code, QString& name) const override;
};

// The final step of a run.
void TransferResults(CalcContext& ctx);

} // namespace px::taxcalc
