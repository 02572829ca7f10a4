#include "taxcalc/uXMLBereProEga.h"

#include "taxcalc/CalcContext.h"
#include "taxcalc/uSonderausgaben.h"
#include "taxcalc/uTarif.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace px::taxcalc {

TXMLBereProEgaBase::TXMLBereProEgaBase(CalcContext& ctx, int spouseIndex, bool disabilityStored)
    : m_ctx(ctx),
      m_spouse(spouseIndex == 1 ? 1 : 0),
      m_disabilityStored(disabilityStored),
      m_own(0, m_spouse + 1),
      m_other(0, m_spouse == 0 ? 2 : 1)
{
}

bool TXMLBereProEgaBase::joint() const
{
    return m_ctx.Global().JointAssessment();
}

QString TXMLBereProEgaBase::AnredeText() const
{
    if (!joint())
        return {};
    return m_spouse == 0 ? QStringLiteral("Person A ") : QStringLiteral("Person B ");
}

QString TXMLBereProEgaBase::NameText() const
{
    if (joint())
        return NameWert();
    return VornameWert() + QLatin1Char(' ') + NameWert();
}

QString TXMLBereProEgaBase::AddressLine() const
{
    QString line = AnredeText();
    if (!TitelWert().isEmpty())
        line += TitelWert() + QLatin1Char(' ');
    if (!VornameWert().isEmpty())
        line += VornameWert() + QLatin1Char(' ');
    return line + NameWert();
}

void TXMLBereProEgaBase::SetBooleanForDocs(TFastNodeAccess* field, bool value)
{
    field->SetBoolean(m_spouse, docEinzelVA, value);
    if (joint()) {
        field->SetBoolean(m_spouse, docZusammenVA, value);
        field->SetBoolean(m_spouse, docGetrennteVA, value);
    }
}

void TXMLBereProEgaBase::SetFloatForDocs(TFastNodeAccess* field, double value)
{
    field->SetFloat(m_spouse, docEinzelVA, value);
    if (joint()) {
        field->SetFloat(m_spouse, docZusammenVA, value);
        field->SetFloat(m_spouse, docGetrennteVA, value);
    }
}

void TXMLBereProEgaBase::SetIntegerForDocs(TFastNodeAccess* field, int value)
{
    field->SetInteger(m_spouse, docEinzelVA, value);
    if (joint()) {
        field->SetInteger(m_spouse, docZusammenVA, value);
        field->SetInteger(m_spouse, docGetrennteVA, value);
    }
}

void TXMLBereProEgaBase::SetTextForDocs(TFastNodeAccess* field, const QString& value)
{
    field->SetText(m_spouse, docEinzelVA, value);
    if (joint()) {
        field->SetText(m_spouse, docZusammenVA, value);
        field->SetText(m_spouse, docGetrennteVA, value);
    }
}

void TXMLBereProEgaBase::Transfer()
{
    TFNS& f = *m_ctx.GetFNS();
    const int person = PersonNumber();
    const std::unique_ptr<TArbNehmerBase> e = m_ctx.CreatePerson(person);
    TStrfrAuslEink foreign(person);

    SetFloatForDocs(f.einbeh_SolZ_zur_Lohnsteuer, e->SolZAufLohnEingabe());
    SetFloatForDocs(f.Kirchensteuer_auf_Lohn, e->KiStAufLohnEingabe());
    SetIntegerForDocs(f.Progress_steuerfr_Lohnersatz, e->ProgressionLohnersatz());
    SetIntegerForDocs(f.Progress_DBA_Eink, foreign.ProgressionAmount());
    SetBooleanForDocs(f.TatsWkDaUndPbNichtAnzusetzen, e->TatsWerbungskosten() != 0 && !e->PauschbetragAngesetzt());

    SetIntegerForDocs(f.Bruttoarbeitslohn, e->Arbeitslohn());
    SetIntegerForDocs(f.FahrtenWoAs, e->Fahrtkosten());
    SetIntegerForDocs(f.WechselndeEinsSt, e->WechselndeEinsatzstellen());
    SetIntegerForDocs(f.Mehraufw_Verpflegung, e->Verpflegungsmehraufwand());
    SetIntegerForDocs(f.WkDoppHaushalt, e->DoppelteHaushaltsfuehrung());
    SetIntegerForDocs(f.UebrigeANWk, e->AbziehbareWerbungskosten() - e->Fahrtkosten() - e->WechselndeEinsatzstellen()
                                         - e->Verpflegungsmehraufwand() - e->DoppelteHaushaltsfuehrung());
    SetIntegerForDocs(f.WkArbeitszimmer, e->ArbeitszimmerEingabe());
    SetIntegerForDocs(f.WkBerufsverb, e->BerufsverbandEingabe());
    SetIntegerForDocs(f.WkArbeitsmittel, e->ArbeitsmittelEingabe());
    SetBooleanForDocs(f.EPFahrtenWoAsDa, KindFlag(person, 1));
    SetBooleanForDocs(f.EPWechsEinsatzDa, KindFlag(person, 2));

    SetBooleanForDocs(f.BehindertePersonGespeichert, m_disabilityStored || m_own.BehinderungGespeichert()
                                                         || (joint() && m_other.BehinderungGespeichert()));

    SetTextForDocs(f.AnredeTitelName, AddressLine());
    SetTextForDocs(f.Anrede, AnredeText());
    SetTextForDocs(f.Name, NameText());
    SetTextForDocs(f.Strasse, StrasseWert());
    SetTextForDocs(f.PLZOrt, PLZOrtWert());

    if (m_spouse == 0)
        f.FamilienstandNichtBearbeitet->SetBoolean(0, docEinzelVA, FamilienstandWert() != 0);

    QString code, name;
    Religion(code, name);
    SetBooleanForDocs(f.IstInKirche, !code.isEmpty() && code != u"sonstige" && code != u"keine");
    SetTextForDocs(f.ReliGemeinschaft, name);

    SetFloatForDocs(f.gVA_Anteil_agB, AnteilAgB());
    SetFloatForDocs(f.gVA_BestAnteil_agB, BestAnteilAgB());

    f.FreiwPflegeversBeitr->SetInteger(m_spouse, docEinzelVA, TPflegevers(m_ctx).NettoBeitrag(person));
    if (joint()) {
        f.FreiwPflegeversBeitr->SetInteger(m_spouse, docGetrennteVA, TPflegevers(m_ctx).NettoBeitrag(person));
        f.FreiwPflegeversBeitr->SetInteger(m_spouse, docZusammenVA, TPflegevers(m_ctx).NettoBeitrag(person));
    }

    PersonHook(person);

    SumDocument(docEinzelVA);
    if (joint()) {
        SumDocument(docGetrennteVA);
        SumDocument(docZusammenVA);
    }
}

void TXMLBereProEgaBase::SumDocument(int d)
{
    TFNS& f = *m_ctx.GetFNS();
    const int s = m_spouse;
    // Whole-number reads; a decimal text is cut, not refused.
    const auto i = [&](const TFastNodeAccess* a) { return int(std::trunc(a->GetFloat(s, d))); };
    int sum = i(f.unbeschr_abzugsf_Sonderausg_Pb);
    if (sum == 0)
        sum = i(f.Unterhaltsleistungen_Par_10) + i(f.Renten_dauernde_Lasten) + i(f.SoAAbzugsfaehigeKiSt)
              + i(f.Steuerberatungskosten) + i(f.Aus_WeiterbildungAbzBar) + i(f.Spenden_10b)
              + i(f.Abzfaehiges_Schulgeld);
    sum += i(f.BeschraenktAbzfSondera);
    if (i(f.BeschraenktAbzfSondera) == 0)
        sum += i(f.Vorsorgepauschale) + i(f.VorsorgePb);
    f.Summe_Sonderausgaben->SetInteger(s, d, sum);

    f.SummeAlleSteuern->SetFloat(s, d, f.festzusetzende_ESt->GetFloat(s, d) + f.FestzusetzendeKiSt->GetFloat(s, d)
                                           + f.festzusetzender_SolZ->GetFloat(s, d));

    double all = 0.0, first = 0.0, second = 0.0, further = 0.0;
    // Only as many pensions as both fields hold blocks, whatever the count says.
    const int count = std::min({i(f.AnzRenten), f.ErtragsantRente->BlockCount(), f.BezugMehrJRente->BlockCount()});
    for (int n = 0; n < count; ++n) {
        const double v = f.ErtragsantRente->GetFloatAt(s, d, n) + f.BezugMehrJRente->GetFloatAt(s, d, n);
        all += v;
        if (n == 0)
            first = v;
        else if (n == 1)
            second = v;
        else
            further += v;
    }
    f.ErtragsantAlleRenten->SetFloat(s, d, all);
    f.ErtragsantRente1->SetFloat(s, d, first);
    f.ErtragsantRente2->SetFloat(s, d, second);
    f.ErtragsantRente3ff->SetFloat(s, d, further);
}

void TXMLBereProEga::Religion(QString& code, QString& name) const
{
    const TBerechEingaben& in = m_ctx.Inputs();
    const int s = SpouseIndex();
    const int state = in.BundeslandKennung(s);
    const int index = in.ReliKennung(s);
    if (state == 9 && index == 5)
        TTaxConsts::Religion(9, 5, code, name);
    else if (state == 1 && index == 0)
        TTaxConsts::Religion(1, 4, code, name);
    else
        TTaxConsts::Religion(1, 3, code, name);
}

void TransferResults(CalcContext& ctx)
{
    TXMLBereProEga(ctx, 0, false).Transfer();
    if (ctx.Global().JointAssessment())
        TXMLBereProEga(ctx, 1, false).Transfer();
    TFNS& f = *ctx.GetFNS();
    f.ProgrammMitGVA->SetBoolean(0, docEinzelVA, false);
    f.Waehrungssymbol->SetText(0, docEinzelVA, EuroSymbol());
    f.SindEhegatten->SetBoolean(0, docZusammenVA, ctx.Global().JointAssessment());
}

} // namespace px::taxcalc
