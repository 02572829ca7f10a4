/*
 * Loads tips from XML, filters them against the application's state, picks one among the least
 * shown and keeps the counts in the TutorHistory table. LadeAnzahlen writes into rows already
 * loaded, so it has to follow LadeTipps. CollectTips returns row numbers that ChooseTip and
 * SetzeTipsAngezeigt take, and these hold only until the next load. A request set by
 * SetTutorTipRequest widens the following collection and ends with ChooseTip. getTutorTips runs
 * the whole chain for the timed tutor check.
 */
#include "shell/tips/uStartupTips.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXReadOnly.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/notices/uDzoUserHistory.h"
#include "entities/settings/uObjUser.h"
#include "platform/Clock.h"
#include "base/ExceptionLog.h"
#include "base/Globals.h"
#include "shell/global/uPXForm.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <memory>
#include <stdexcept>

namespace px::shell {

namespace {

constexpr qint64 kTutorPauseSek = 3 * 60;

// The caller owns the query. Without an open database this throws, and the callers that must go on
// catch it and log it.
std::unique_ptr<TVXSqlBase> Sql(const QString& text)
{
    if (!GlobalDatabase)
        throw std::runtime_error("Keine Datenbank geöffnet");
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(text);
    return q;
}

} // namespace

int TTippUmgebung::StartCounter() { return GetStartCounter(); }
bool TTippUmgebung::IstBeispielDB() { return ObjUser().GetIsBeispielDB(); }
bool TTippUmgebung::ShowTutorTips() { return ObjUser().GetShowTutorTips(); }
bool TTippUmgebung::ShowStartupTips() { return ObjUser().GetShowStartupTips(); }
bool TTippUmgebung::Testmodus() { return Globals().testMode; }

bool TTippUmgebung::HatGirokonto()
{
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    return k && k->CountByKontoTyp(101) > 0;
}

bool TTippUmgebung::HatDepot()
{
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    return k && k->HasWertpapierdepot();
}

TStartupTips::TStartupTips(std::shared_ptr<TTippUmgebung> umgebung) : m_umgebung(std::move(umgebung)) {}

void TStartupTips::LadeTipps(const QByteArray& xml)
{
    // Emptied before parsing, so unreadable XML leaves no tips rather than the old ones.
    m_tipps.clear();
    QDomDocument doc;
    if (!doc.setContent(xml))
        return;
    const QDomElement tips = doc.documentElement().firstChildElement(QStringLiteral("Tips"));
    for (QDomElement e = tips.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        TTipp t;
        // A missing child element gives an empty text, and toInt turns that into 0. Every text
        // field may therefore be absent from the file.
        auto text = [&e](const char* name) { return e.firstChildElement(QString::fromLatin1(name)).text(); };
        t.ID = text("ID").toInt();
        t.Caption = text("Caption");
        t.Text = text("Text");
        t.Teaser = text("Teaser");
        t.Image = text("Image");
        t.Bedingung = text("Bedingung");
        t.FormWindow = text("FormWindow");
        t.MinStarts = text("MinStarts");
        t.MaxStarts = text("MaxStarts");
        t.Konto = text("Konto");
        t.Depot = text("Depot");
        t.DemoDB = text("DemoDB");
        t.Online = text("Online");
        t.DepotVerwaltung = text("DepotVerwaltung");
        t.BereichID = text("BereichID").toInt();
        t.Priority = text("Priority").toInt();
        m_tipps << t;
    }
}

bool TStartupTips::LadeTippsDatei(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        m_tipps.clear();
        return false;
    }
    LadeTipps(f.readAll());
    // A readable file without a single tip also counts as a failure.
    return !m_tipps.isEmpty();
}

void TStartupTips::LadeAnzahlen()
{
    auto q = Sql(QStringLiteral("SELECT Count(*) FROM TutorHistory;"));
    q->Open();
    // An empty table is filled once, with the priority as the first count. A tip of priority 1
    // thus comes up before one of priority 3. Later loads leave existing counts alone.
    if (q->GetDataSet()->FieldAt(0, 0).AsInteger() == 0) {
        auto* history = GlobalDzoAs<TDzoTutorHistory>(GlobalDzo::TutorHistory);
        for (const TTipp& t : m_tipps) {
            history->New();
            history->SetTippID(t.ID);
            history->SetAnzahl(t.Priority);
            history->Post();
        }
    }
    q->SetSqlText(QStringLiteral("SELECT TippID, Anzahl FROM TutorHistory;"));
    q->Open();
    const TVXDataSet* d = q->GetDataSet();
    // A tip without a row in the table keeps an empty count, which ChooseTip treats as 0.
    for (int r = 0; r < d->RecordCount(); ++r)
        for (TTipp& t : m_tipps)
            if (t.ID == d->FieldAt(r, 0).AsInteger())
                t.AnzahlAngezeigt = d->FieldAt(r, 1).AsInteger();
}

void TStartupTips::SetTutorTipRequest(int id, bool alle)
{
    m_requestId = id;
    m_requestAlle = alle;
}

bool TStartupTips::Flag(const QString& wert, bool zutreffend)
{
    // An empty value sets no condition. Otherwise "Ja" wants the fact to be true and any other
    // text wants it false: "Nein" with an existing account gives false == true, so the tip is
    // dropped.
    return wert.isEmpty() || (wert == QStringLiteral("Ja")) == zutreffend;
}

QList<int> TStartupTips::CollectTips(int bereich, const QString& seite)
{
    QList<int> out;
    const int starts = m_umgebung->StartCounter();
    for (int i = 0; i < m_tipps.size(); ++i) {
        const TTipp& t = m_tipps[i];
        // A request for every tip bypasses all the tests below, including the condition.
        if (!m_requestAlle) {
            // Both limits are inclusive: a minimum of 5 admits the fifth start, and a maximum of 5
            // still does.
            if (!t.MinStarts.isEmpty() && starts < t.MinStarts.toInt())
                continue;
            if (!t.MaxStarts.isEmpty() && t.MaxStarts.toInt() < starts)
                continue;
            // Any requested ID opens the whole on-request area; picking the requested tip is left
            // to ChooseTip.
            if (!(t.BereichID == TippBereich::Ueberall || t.BereichID == bereich
                  || (t.BereichID == TippBereich::NurAufAnfrage && m_requestId != 0)))
                continue;
            if (!Flag(t.DemoDB, m_umgebung->IstBeispielDB()) || !Flag(t.Konto, m_umgebung->HatGirokonto())
                || !Flag(t.Depot, m_umgebung->HatDepot()))
                continue;
            // These two are not compared with the environment: a tip passes only if the value is
            // empty or "Ja".
            if (!(t.DepotVerwaltung.isEmpty() || t.DepotVerwaltung == QStringLiteral("Ja"))
                || !(t.Online.isEmpty() || t.Online == QStringLiteral("Ja")))
                continue;
            // The page name is searched as a part of the list, so "formkonten" matches
            // "FormKonten;FormBuchungen". Without a page name a tip bound to pages is left out.
            if (!t.FormWindow.isEmpty() && (seite.isEmpty() || !t.FormWindow.toUpper().contains(seite.toUpper())))
                continue;
            // Comes last because it may run SQL, so tips already ruled out cost no query.
            if (!CheckBedingung(t.Bedingung, t.ID))
                continue;
        }
        out << i;
    }
    return out;
}

int TStartupTips::ChooseTip(const QList<int>& kandidaten)
{
    int result = -1;
    if (!kandidaten.isEmpty()) {
        int kleinste = INT_MAX;
        for (int i : kandidaten)
            kleinste = qMin(kleinste, m_tipps[i].AnzahlAngezeigt.value_or(0));
        QList<int> rest;
        // Keeps the tips at the lowest count: counts 3, 1, 1 leave the second and third. The
        // request for every tip keeps them all.
        for (int i : kandidaten)
            if (m_requestAlle || !m_tipps[i].AnzahlAngezeigt || *m_tipps[i].AnzahlAngezeigt <= kleinste)
                rest << i;
        // A requested tip wins only if it is among those kept; otherwise the choice stays random.
        if (m_requestId != 0)
            for (int i : rest)
                if (m_tipps[i].ID == m_requestId) {
                    result = i;
                    break;
                }
        if (result < 0 && !rest.isEmpty())
            result = rest[int(m_zufall.bounded(quint32(rest.size())))];
    }
    // A request serves one choice. It is cleared even when there were no candidates, so it cannot
    // affect a later search.
    m_requestId = 0;
    m_requestAlle = false;
    return result;
}

bool TStartupTips::CheckBedingung(const QString& bedingung, int id)
{
    if (bedingung.isEmpty())
        return true;
    // A text without any bracket holds no term and counts as not fulfilled, unlike an empty one.
    if (!bedingung.contains(QLatin1Char('[')))
        return false;
    TPXForm* seite = m_umgebung->AktuelleSeite();
    if (!seite)
        return false;
    try {
        int pos = 0;
        // All bracketed terms must hold, and the first failure ends the check. In "[1000][SELECT
        // 0]" the page is asked about 1000 first, then the query gives 0 and the tip is refused.
        while ((pos = bedingung.indexOf(QLatin1Char('['), pos)) >= 0) {
            const int ende = bedingung.indexOf(QLatin1Char(']'), pos + 1);
            // Without a closing bracket the term runs to the end of the text. A term cannot
            // contain "]" itself, as the first one ends it.
            const QString term = ende < 0 ? bedingung.mid(pos + 1) : bedingung.mid(pos + 1, ende - pos - 1);
            pos = ende < 0 ? bedingung.size() : ende + 1;
            bool zahl = false;
            const int n = term.trimmed().toInt(&zahl);
            // A number asks the page's CanLeave; numbers below 1000 fail without asking. Anything
            // else is taken as SQL.
            const bool gilt = zahl ? (n >= 1000 && seite->CanLeave(n)) : EvalSqlTerm(term, seite);
            if (!gilt)
                return false;
        }
        return true;
    } catch (const std::exception& e) {
        // A condition that cannot be evaluated counts as not fulfilled, so one bad tip does not
        // stop the collection.
        LogException(e, QStringLiteral("TFormStartupTips.CheckBedingung (ID=%1)").arg(id));
        return false;
    }
}

bool TStartupTips::EvalSqlTerm(const QString& term, TPXForm* seite)
{
    auto q = Sql(term);
    static const QRegularExpression param(QStringLiteral(":([A-Za-z0-9_]+)"));
    // Each :name in the SQL gets its value from the page. If the page does not know one, the term
    // fails and the query is not run.
    for (auto it = param.globalMatch(term); it.hasNext();) {
        const QString name = it.next().captured(1);
        QVariant wert;
        int art = 1;
        if (!seite->GetValue(name, wert, art))
            return false;
        if (art == 3)
            q->SetParam(name, wert.toInt(), TFieldType::ftInteger);
        else
            q->SetParam(name, wert.toString(), TFieldType::ftString);
    }
    // Conditions come with the tips file: they may read and nothing else.
    if (!OpenReadOnly(GlobalDatabase, q.get()))
        return false;
    if (q->GetRecordCount() == 0)
        return false;
    // Only the first field of the first row decides. It must read as a whole number other than 0,
    // so a count of 2 holds, while 0 or a word does not.
    const TVXField f = q->GetDataSet()->FieldAt(0, 0);
    bool ganz = false;
    const qlonglong v = f.AsString().toLongLong(&ganz);
    return ganz && v != 0;
}

void TStartupTips::SetzeTipsAngezeigt(int zeile)
{
    if (zeile < 0 || zeile >= m_tipps.size())
        return;
    TTipp& t = m_tipps[zeile];
    try {
        auto* history = GlobalDzoAs<TDzoTutorHistory>(GlobalDzo::TutorHistory);
        if (!history)
            throw std::runtime_error("Keine Datenbank geöffnet");
        history->MarkTippGezeigt(t.ID);
        // The history object decides how far the count rises, so the new value is read back
        // instead of being computed here.
        auto q = Sql(QStringLiteral("SELECT Anzahl FROM TutorHistory WHERE TippID=:tipp;"));
        q->SetParam(QStringLiteral("tipp"), t.ID, TFieldType::ftInteger);
        q->Open();
        const int neu = q->GetRecordCount() > 0 ? q->GetDataSet()->FieldAt(0, 0).AsInteger() : 0;
        t.ZuletztAngezeigt = platform::now();
        t.AnzahlAngezeigt = neu;
    } catch (const std::exception& e) {
        // Logged and not passed on: a tip can still be shown when its count could not be saved.
        LogException(e, QStringLiteral("TFormStartupTips.SetzeTipsAngezeigt"));
    }
}

int TStartupTips::getTutorTips(const QString& seite, QString& teaser, QString& caption, QString& image, bool fensterSichtbar)
{
    // Stopped so that the timer cannot start another check during this one; it is set again at the
    // end by the setting read below.
    m_umgebung->TutorTimer(false);
    teaser.clear();
    caption.clear();
    image.clear();
    int result = -1;
    const bool an = m_umgebung->ShowTutorTips();
    if (an && !fensterSichtbar) {
        const QDateTime jetzt = platform::now();
        // On the first call the last check is placed exactly one pause back, which makes the
        // search due at once.
        if (!m_letzterCheck.isValid())
            m_letzterCheck = jetzt.addSecs(-kTutorPauseSek);
        if (m_letzterCheck.secsTo(jetzt) >= kTutorPauseSek) {
            try {
                const QList<int> kandidaten = CollectTips(TippBereich::Tutor, seite);
                if (!kandidaten.isEmpty()) {
                    const int zeile = ChooseTip(kandidaten);
                    // The row is valid, because ChooseTip gives -1 only for an empty list and that
                    // was ruled out above.
                    const TTipp& t = m_tipps[zeile];
                    result = t.ID;
                    caption = t.Caption;
                    teaser = t.Teaser;
                    image = t.Image;
                    m_letzteSeite = seite;
                    SetzeTipsAngezeigt(zeile);
                    // Only a find starts the pause. After a search without result the next call
                    // may search again at once.
                    m_letzterCheck = jetzt;
                }
            } catch (const std::exception& e) {
                LogException(e, QStringLiteral("frmStartupTips.getTutorTips"));
            }
        }
    }
    m_umgebung->TutorTimer(an);
    return result;
}

QString TStartupTips::ErsetzeBilder(const QString& text, QStringList& bilder)
{
    bilder.clear();
    if (!text.contains(QStringLiteral("<IMG"), Qt::CaseInsensitive))
        return text;
    QString out = text;
    // The marker has the same length and sets open tags apart from finished ones, which get "<IMG"
    // again.
    out.replace(QStringLiteral("<IMG"), QStringLiteral("<GMI"), Qt::CaseInsensitive);
    int pos = 0;
    while ((pos = out.indexOf(QStringLiteral("<GMI"), pos)) >= 0) {
        const int ende = out.indexOf(QLatin1Char('>'), pos + 11);
        if (ende < 0)
            break;
        const QString tag = out.mid(pos, ende - pos + 1);
        const int q1 = tag.indexOf(QLatin1Char('"'));
        const int q2 = q1 < 0 ? -1 : tag.indexOf(QLatin1Char('"'), q1 + 1);
        // The first quoted text in the tag is taken as the file name. A tag without one still adds
        // an empty entry, so the number in "idx:" stays equal to the position in the list.
        bilder << (q2 < 0 ? QString() : tag.mid(q1 + 1, q2 - q1 - 1));
        const QString ersatz = QStringLiteral("<IMG src=\"idx:%1\">").arg(bilder.size() - 1);
        out.replace(pos, tag.size(), ersatz);
        // Continues behind the new tag, whose length differs from that of the old one.
        pos += ersatz.size();
    }
    return out;
}

QString TStartupTips::HeaderText(const QString& titel, const QString& untertitel)
{
    // Angle brackets in the texts are escaped so that they appear as characters and not as tags:
    // "<b>x" becomes "&lt;b&gt;x". The parameter is a copy because replace changes it.
    auto roh = [](QString t) { return t.replace(QLatin1Char('<'), QStringLiteral("&lt;")).replace(QLatin1Char('>'), QStringLiteral("&gt;")); };
    return QStringLiteral("<B><FONT size=\"9\">") + roh(titel) + QStringLiteral("</FONT></B><BR><IND x=\"10\">") + roh(untertitel);
}

} // namespace px::shell
