#include "exchange/common/uImportLauf.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXCacheGrenze.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/bookings/uUmbuchungAbgleich.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/uEntities.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <optional>

namespace px::exchange {

namespace {
// Refusals beyond this many end the run: something is wrong with the whole input.
constexpr int kMaxAbgelehnt = 200;
} // namespace

QString TImportErgebnis::Zusammenfassung() const
{
    QString s = gebucht == 1 ? QStringLiteral("1 Buchung importiert.") : QStringLiteral("%1 Buchungen importiert.").arg(gebucht);
    if (!abgelehnt.isEmpty()) {
        s += QStringLiteral("\r\n%1 nicht gebucht:").arg(abgelehnt.size());
        for (const TAbgelehnt& a : abgelehnt)
            s += QStringLiteral("\r\nNr. %1: %2").arg(a.nummer).arg(a.text);
    }
    if (mitAbgelehnt > 0)
        s += QStringLiteral("\r\n%1 zugehörige Teilbuchungen ebenfalls nicht gebucht.").arg(mitAbgelehnt);
    for (const QString& h : hinweise)
        s += QStringLiteral("\r\n") + h;
    return s;
}

void TGleicheImLauf::Reserve(int n)
{
    m_digest.reserve(size_t(std::max(n, 0)));
    m_nummer.reserve(size_t(std::max(n, 0)));
}

void TGleicheImLauf::Zaehle(QByteArrayView felder, int nummer)
{
    const QByteArray h = QCryptographicHash::hash(felder, QCryptographicHash::Md5);
    quint64 k = 0;
    std::memcpy(&k, h.constData(), 8);
    m_digest.push_back(k);
    m_nummer.push_back(nummer);
}

QStringList TGleicheImLauf::Hinweise(const std::function<QString(int)>& wo) const
{
    // The items by digest, each digest's in the order counted: every item after the first of its
    // group is like that first one.
    std::vector<qint32> folge(m_digest.size());
    for (size_t i = 0; i < folge.size(); ++i)
        folge[i] = qint32(i);
    std::stable_sort(folge.begin(), folge.end(), [this](qint32 a, qint32 b) { return m_digest[size_t(a)] < m_digest[size_t(b)]; });
    std::vector<std::pair<qint32, qint32>> paare; // the item and the first like it, by position
    for (size_t i = 1, erste = 0; i < folge.size(); ++i) {
        if (m_digest[size_t(folge[i])] != m_digest[size_t(folge[erste])])
            erste = i;
        else
            paare.emplace_back(folge[i], folge[erste]);
    }
    std::sort(paare.begin(), paare.end());
    QStringList l;
    for (size_t i = 0; i < paare.size() && i < 20; ++i) {
        // "und ... gleichen sich" reads right whatever noun the caller's places begin with.
        QString t = QStringLiteral("%1 und %2 gleichen sich in Tag, Betrag und Texten: beide wurden gebucht.")
                        .arg(wo(m_nummer[size_t(paare[i].second)]), wo(m_nummer[size_t(paare[i].first)]));
        t[0] = t[0].toUpper();
        l << t;
    }
    if (paare.size() > 20)
        l << QStringLiteral("... und %1 weitere gleiche Buchungen.").arg(paare.size() - 20);
    return l;
}

qint64 ImportCacheKib(qint64 umfang) { return std::max<qint64>(128 * 1024, umfang / 1024); }

TImportErgebnis FuehreImportAus(const TImportSchritte& s)
{
    TImportErgebnis erg;
    auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    // The payees, their names and the outbox gain rows per item: their lists are read again once, at the end.
    TRefreshSperre sperre({b, GlobalDzoObject(GlobalDzo::Adressen), GlobalDzoObject(GlobalDzo::OnlineNamen),
                           GlobalDzoObject(GlobalDzo::Ausgangskorb)});
    // Keys count up in memory within the run.
    TSchluesselZaehler zaehler({b, GlobalDzoObject(GlobalDzo::Adressen), GlobalDzoObject(GlobalDzo::Ausgangskorb)});
    QSet<int> weg;
    std::optional<TVXCacheGrenze> grenze;
    if (s.umfang > 0)
        grenze.emplace(GlobalDatabase, ImportCacheKib(s.umfang));
    for (;;) {
        TVXTransaction tx(GlobalDatabase);
        // What the bookings remember belongs to one attempt: a refusal rolls it all back.
        TBuchungsStapel stapel(b);
        TAuftragsStapel auftraege(GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb));
        const int vorher = entities::LetzteBuchungID(GlobalDatabase);
        if (s.start)
            s.start();
        int gebucht = 0;
        int fehler = -1;
        QString grund;
        const auto eins = [&](int i) {
            if (weg.contains(i))
                return true;
            if (!s.buche(i, grund)) {
                fehler = i;
                return false;
            }
            ++gebucht;
            if (s.fortschritt)
                s.fortschritt(i + 1);
            return true;
        };
        if (s.durchlauf)
            s.durchlauf(eins);
        else
            for (int i = 0; i < s.anzahl && eins(i);)
                ++i;
        if (fehler >= 0) {
            tx.Rollback();
            erg.abgelehnt.append({fehler + 1, grund});
            weg.insert(fehler);
            if (s.abhaengige)
                for (int k : s.abhaengige(fehler))
                    if (!weg.contains(k)) {
                        weg.insert(k);
                        ++erg.mitAbgelehnt;
                    }
            if (erg.abgelehnt.size() >= kMaxAbgelehnt)
                throw std::runtime_error("Zu viele Buchungen wurden abgelehnt; der Import wurde abgebrochen.");
            continue;
        }
        // Whatever the source, a turnover between own accounts is one transfer, not income and expense.
        entities::VerknuepfeUmbuchungen(GlobalDatabase, vorher);
        if (s.ende)
            s.ende();
        tx.Commit();
        erg.gebucht = gebucht;
        return erg;
    }
}

bool AntwortOk(const tKeyValueBearbeitung& answer, QString& grund)
{
    if (answer.GetInteger(QStringLiteral("RC")) >= 0)
        return true;
    grund = answer.GetString(QStringLiteral("RCText"));
    const QString detail = answer.GetString(QStringLiteral("RCText_1"));
    if (!detail.isEmpty())
        grund += QStringLiteral(" (") + detail + QLatin1Char(')');
    return false;
}

QString OhneSteuerzeichen(const QString& text)
{
    const auto steuer = [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; };
    // Most texts hold none: they are shared, not copied.
    if (std::none_of(text.cbegin(), text.cend(), steuer))
        return text;
    QString r = text;
    for (QChar& c : r)
        if (steuer(c))
            c = QLatin1Char(' ');
    return r;
}

void KontoNeuBerechnen(int kontoId, double ab)
{
    auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    if (ab > 0)
        b->RecalcStandAb(kontoId, std::floor(ab));
    else
        b->RecalcStand(kontoId, 0, true, false, 0, 0);
    GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern)->RecalcKontostand(kontoId);
}

double TTagesVersatz::Naechster(double datum)
{
    const double tag = std::floor(datum);
    const int k = m_tage[qint64(tag)]++;
    // 9,000 steps of 0.0001 day, then steps of a millionth within the day's last tenth.
    const double versatz = k < 9000 ? k * 0.0001 : 0.9 + std::min(k - 9000, 99999) * 0.000001;
    return tag + versatz;
}

} // namespace px::exchange
