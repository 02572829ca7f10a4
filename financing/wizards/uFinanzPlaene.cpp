#include "financing/wizards/uFinanzPlaene.h"

#include "base/NumberDate.h"

#include <QDate>
#include <stdexcept>

namespace px {

using data::financing::TFinanzTransaction;

namespace {

struct TTypInfo {
    const char* typ;
    int code;
    int link;
};
constexpr TTypInfo kTypen[] = {{"Hypo (fest)", 0, 0},        {"Hypo (variabel)", 5, 1}, {"Hypo (tilgfrei)", 7, 3},
                               {"Tilgungsdarlehen", 6, 2},   {"Lebensversicherung", 1, 4}, {"Bausparvertrag", 3, 5}};

const TTypInfo* info(const QString& typ)
{
    for (const TTypInfo& t : kTypen)
        if (typ == QLatin1String(t.typ))
            return &t;
    return nullptr;
}

void hinzu(TFPlan& plan, const std::shared_ptr<THypo>& h)
{
    if (h)
        plan.AddHypo(std::shared_ptr<THypo>(h->Clone()));
}

} // namespace

std::optional<int> BausteinCode(const QString& typ)
{
    if (const TTypInfo* t = info(typ))
        return t->code;
    return std::nullopt;
}

int BausteinLinkTyp(const QString& typ)
{
    const TTypInfo* t = info(typ);
    return t ? t->link : -1;
}

bool IstHypothTyp(const QString& typ)
{
    const std::optional<int> c = BausteinCode(typ);
    return c && (*c == 0 || *c == 5 || *c == 6 || *c == 7);
}

std::vector<TFPlanEintrag> TFinanzPlaene::Plaene(int objekt) const
{
    std::vector<TFPlanEintrag> out;
    const double f = m_mod.Waehrungsfaktor;
    for (const QVariantList& r : m_mod.Db().Rows(
             QStringLiteral("SELECT f.FPlanIndex, f.Bezeichnung, (SELECT total(b.Betrag) FROM FPlanBausteine b WHERE b.FPlanIndex = f.FPlanIndex) "
                            "FROM FPlan_Master f WHERE f.ObjectIndex = ? ORDER BY f.FPlanIndex"),
             {objekt}))
        out.push_back({r.value(0).toInt(), r.value(1).toString(), f != 0 ? r.value(2).toDouble() / f : 0});
    return out;
}

std::vector<TObjektEintrag> TFinanzPlaene::Objekte() const
{
    std::vector<TObjektEintrag> alle, eigene;
    for (const QVariantList& r : m_mod.Db().Rows(
             QStringLiteral("SELECT o.ObjectIndex, o.UserIndex, o.Bezeichnung, u.Vorname, u.Name FROM Object_Master o "
                            "LEFT JOIN User_Master u ON u.UserIndex = o.UserIndex ORDER BY o.ObjectIndex"))) {
        const QString person = (r.value(3).toString().trimmed() + QLatin1Char(' ') + r.value(4).toString().trimmed()).trimmed();
        TObjektEintrag e{r.value(0).toInt(), r.value(1).toInt(), r.value(2).toString().trimmed()};
        if (!person.isEmpty())
            e.Name += QStringLiteral(" (") + person + QLatin1Char(')');
        alle.push_back(e);
        if (e.Objekt != m_mod.VorlageObject)
            eigene.push_back(e);
    }
    return eigene.empty() ? alle : eigene;
}

int TFinanzPlaene::StartObjekt(int aktuell) const
{
    const std::vector<TObjektEintrag> o = Objekte();
    for (const TObjektEintrag& e : o)
        if (e.Objekt == aktuell)
            return aktuell;
    return o.empty() ? -1 : o.front().Objekt;
}

int TFinanzPlaene::PlanNeu(int objekt)
{
    data::financing::TFinanzDb& db = m_mod.Db();
    {
        TFinanzTransaction t(db);
        db.Exec(QStringLiteral("INSERT INTO FPlan_Master (ObjectIndex, Bezeichnung, Eigenkapital) VALUES (?, ?, 0)"),
                {objekt, QStringLiteral("Neuer Finanzplan")});
        t.Commit();
    }
    const int plan = static_cast<int>(db.LastId());
    m_mod.RefreshTables();
    m_mod.SelectUserObjectPlan(m_mod.AktUserIndex, objekt, plan);
    return plan;
}

bool TFinanzPlaene::PlanLoeschen(int plan)
{
    if (!m_mod.DeleteFPlan(plan))
        return false;
    if (m_mod.AktFPlanIndex == plan)
        m_mod.AktFPlanIndex = -1;
    return true;
}

int TFinanzPlaene::PlanKopieren(int quelle, const QString& name)
{
    data::financing::TFinanzDb& db = m_mod.Db();
    const int aktuell = m_mod.AktFPlanIndex;
    int ziel = -1;
    try {
        TFinanzTransaction t(db);
        const QVariantList q = db.Rows(QStringLiteral("SELECT ObjectIndex, Eigenkapital FROM FPlan_Master WHERE FPlanIndex = ?"), {quelle}).at(0);
        // The stored equity is copied as it stands.
        db.Exec(QStringLiteral("INSERT INTO FPlan_Master (ObjectIndex, Bezeichnung, Eigenkapital) VALUES (?, ?, ?)"),
                {q.value(0), name.left(50), q.value(1)});
        ziel = static_cast<int>(db.LastId());
        int kopiert = 0;
        for (const TBausteinEintrag& e : Bausteine(quelle)) {
            const std::optional<int> code = BausteinCode(e.Typ);
            if (!code)
                continue;
            m_mod.AktFPlanIndex = quelle;
            std::unique_ptr<TKreditBase> b = m_speicher.LoadKreditObject(e.DBIndex, *code);
            if (!b)
                throw std::runtime_error("block not loaded");
            m_mod.AktFPlanIndex = ziel;
            if (m_speicher.SaveKreditObject(*code, *b) < 0)
                throw std::runtime_error("block not stored");
            if (NachBaustein)
                NachBaustein(++kopiert);
        }
        t.Commit();
    } catch (const std::exception&) {
        ziel = -1;
    }
    m_mod.AktFPlanIndex = aktuell;
    m_mod.RefreshTables();
    return ziel;
}

std::vector<TBausteinEintrag> TFinanzPlaene::Bausteine(int plan) const
{
    std::vector<TBausteinEintrag> out;
    const double f = m_mod.Waehrungsfaktor;
    for (const QVariantList& r :
         m_mod.Db().Rows(QStringLiteral("SELECT DBIndex, Typ, Name, Betrag, Von, AbloeseDBIndex, Abloesung FROM FPlanBausteine_ABL "
                                        "WHERE FPlanIndex = ? ORDER BY Art, DBIndex"),
                         {plan}))
        out.push_back({r.value(0).toInt(), r.value(1).toString(), r.value(2).toString(), f != 0 ? r.value(3).toDouble() / f : 0,
                       r.value(4).toDouble(), r.value(5).isNull() ? -1 : r.value(5).toInt(), r.value(6).toBool()});
    return out;
}

double TFinanzPlaene::FinanzSumme(int plan, double bisDatum) const
{
    const double f = m_mod.Waehrungsfaktor;
    const double s = m_mod.Db()
                         .Value(QStringLiteral("SELECT total(FinanzSumme) FROM FPSumme WHERE FPlanIndex = ? AND IFNULL(Von, 0) <= ?"),
                                {plan, bisDatum})
                         .toDouble();
    return f != 0 ? s / f : 0;
}

std::unique_ptr<TKreditBase> TFinanzPlaene::Laden(const TBausteinEintrag& e)
{
    const std::optional<int> code = BausteinCode(e.Typ);
    return code ? m_speicher.LoadKreditObject(e.DBIndex, *code) : nullptr;
}

int TFinanzPlaene::BausteinErsetzen(const TBausteinEintrag& alt, TKreditBase& neu)
{
    const std::optional<int> code = BausteinCode(alt.Typ);
    if (!code)
        return -1;
    int index = -1;
    try {
        TFinanzTransaction t(m_mod.Db());
        index = m_speicher.SaveKreditObject(*code, neu);
        if (index < 0)
            return -1;
        switch (*code) {
        case 1:
            m_mod.DeleteLebens(alt.DBIndex);
            break;
        case 3:
            m_mod.DeleteBauspar(alt.DBIndex);
            break;
        default: {
            m_mod.DeleteHypoth(alt.DBIndex);
            const bool frei = *code == 7 && static_cast<const TKreditHypoObject&>(neu).Abloesung;
            m_mod.ReplaceAbloeseDBIndex(alt.DBIndex, frei ? index : -1);
            break;
        }
        }
        t.Commit();
    } catch (const std::exception&) {
        index = -1;
    }
    m_mod.RefreshTables();
    return index;
}

void TFinanzPlaene::BausteinLoeschen(int plan, const TBausteinEintrag& e)
{
    const std::optional<int> code = BausteinCode(e.Typ);
    const int link = BausteinLinkTyp(e.Typ);
    if (code) {
        if (*code == 1)
            m_mod.DeleteLebens(e.DBIndex);
        else if (*code == 3)
            m_mod.DeleteBauspar(e.DBIndex);
        else
            m_mod.DeleteHypoth(e.DBIndex);
    }
    if (m_mod.KreditVerknuepfung)
        m_mod.KreditVerknuepfung(plan, e.DBIndex, link, plan, -1, link);
    if (!code || IstHypothTyp(e.Typ))
        m_mod.ReplaceAbloeseDBIndex(e.DBIndex, -1);
}

std::unique_ptr<TFPlan> TFinanzPlaene::PlanVerlauf(int plan, const QString& name)
{
    auto out = std::make_unique<TFPlan>();
    out->Name = name;
    const int aktuell = m_mod.AktFPlanIndex;
    m_mod.AktFPlanIndex = plan;
    for (const TBausteinEintrag& e : Bausteine(plan)) {
        std::unique_ptr<TKreditBase> b = Laden(e);
        if (!b)
            continue;
        if (auto* l = dynamic_cast<TKreditLebenObject*>(b.get())) {
            if (l->BeitragsBetrag > 0)
                hinzu(*out, l->BeitragHypo);
            hinzu(*out, l->Hypo);
        } else if (auto* s = dynamic_cast<TKreditBauObject*>(b.get())) {
            hinzu(*out, s->SparHypo);
            hinzu(*out, s->KreditHypo);
            if (s->UseVorausdarlehen)
                hinzu(*out, s->Vorausdarlehen->Hypo);
        } else if (auto* h = dynamic_cast<TKreditHypoObject*>(b.get())) {
            hinzu(*out, h->Hypo);
        }
    }
    m_mod.AktFPlanIndex = aktuell;
    return out;
}

double TFinanzPlaene::ObjektPreis(const THausObject& haus) { return haus.Anschaffung + haus.ErwerbsGesamt + haus.BetriebsEinmal; }

double TFinanzPlaene::BenoetigtAm(const THausObject& haus)
{
    switch (haus.HausType) {
    case 0: case 1: case 2: case 4: case 6: case 8:
        return haus.DateKauf;
    case 3: case 5: case 7: case 9:
        return haus.DateBauAntrag;
    default:
        return toDayNumber(QDate(2300, 1, 1));
    }
}

double TFinanzPlaene::Leihgrenze(const THausObject& haus, double leihGrenzeProzent)
{
    return haus.LeihWert > 0 ? haus.LeihWert * leihGrenzeProzent / 100.0 : 999999999.0;
}

} // namespace px
