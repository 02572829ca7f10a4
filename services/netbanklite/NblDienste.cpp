#include "services/netbanklite/NblDienste.h"

#include "platform/banking/SimCardReader.h"

#include "services/common/ResultTexts.h"

#include <stdexcept>

namespace px::services::nbl {

QString GetRCText(std::int32_t code)
{
    if (code == -1070)
        return QStringLiteral("Fehler beim HTTPS-Verbindungsaufbau zum Bankserver");
    return RcText(code);
}

std::shared_ptr<ConnectionProbe>& Verbindungssonde()
{
    static std::shared_ptr<ConnectionProbe> sonde = SystemConnectionProbe();
    return sonde;
}

TVerbindung& Verbindung()
{
    static TVerbindung v;
    return v;
}

bool GetConnectionStateText(QString& text)
{
    int flags = 0;
    const bool an = Verbindungssonde() && Verbindungssonde()->Query(flags);
    if (an) {
        if (flags & 2)
            text = QStringLiteral("Internet connected via LAN");
        else if (flags & 1)
            text = QStringLiteral("Internet connected via MODEM");
        else if (flags & 4)
            text = QStringLiteral("Internet connected via PROXY");
        else
            text = QStringLiteral("Internet connected via LAN");
        return true;
    }
    text = flags & 8 ? QStringLiteral("Internet not connected, MODEM BUSY") : QStringLiteral("Internet not connected");
    return false;
}

bool InternetConnect(bool verbinden, QString& text)
{
    TVerbindung& v = Verbindung();
    text.clear();
    if (!verbinden) {
        // Nothing here was dialled, so nothing is hung up.
        v = {};
        return true;
    }
    if (!Verbindungssonde() || !Verbindungssonde()->Available()) {
        text = GetRCText(-50);
        return false;
    }
    const bool an = GetConnectionStateText(text);
    if (!v.verbunden)
        v.bereitsVerbunden = an;
    v.verbunden = an;
    if (v.bereitsVerbunden)
        text += QStringLiteral(" (already existing)");
    return an;
}

namespace {

class KeinLeser : public TGeldkartenLeser {
public:
    explicit KeinLeser(QString grund) : m_grund(std::move(grund)) {}
    TGkKarte Lesen() override { throw std::runtime_error(m_grund.toStdString()); }
    int Anzahl() override { return 0; }
    TGkUmsatz Umsatz(int) override { return {}; }

private:
    QString m_grund;
};

QString Festkomma(qint64 cent)
{
    const bool negativ = cent < 0;
    const quint64 b = negativ ? quint64(-cent) : quint64(cent);
    QString t = QString::number(b / 100);
    const QString rest = QString::number(b % 100).rightJustified(2, QLatin1Char('0'));
    if (rest != QLatin1String("00"))
        t += QLatin1Char(',') + (rest.endsWith(QLatin1Char('0')) ? rest.left(1) : rest);
    return negativ && t != QLatin1String("0") ? QLatin1Char('-') + t : t;
}

} // namespace

TSimGeldkartenLeser::TSimGeldkartenLeser(platform::SimCard karte) : m_karte(std::move(karte)) {}

TGkKarte TSimGeldkartenLeser::Lesen()
{
    TGkKarte k;
    k.endeCent = m_karte.balance;
    k.blz = m_karte.blz;
    k.kartenNr = m_karte.number;
    k.waehrung = m_karte.currency;
    if (m_karte.validUntil.isValid())
        k.datumBis = QDateTime(m_karte.validUntil, QTime(0, 0));
    for (const platform::SimCardTransaction& t : m_karte.transactions) {
        int& letzte = t.kind == QLatin1String("gkAufladung") ? k.letzteIdLadung : k.letzteIdZahlung;
        letzte = std::max(letzte, t.id);
    }
    return k;
}

int TSimGeldkartenLeser::Anzahl() { return int(m_karte.transactions.size()); }

TGkUmsatz TSimGeldkartenLeser::Umsatz(int i)
{
    if (i < 1 || i > m_karte.transactions.size())
        throw std::out_of_range("Die Geldkarte hat keinen solchen Umsatz.");
    const platform::SimCardTransaction& t = m_karte.transactions[i - 1];
    TGkUmsatz u;
    u.betragCent = t.cents;
    // The card's balance stands after its last entry.
    u.endeCent = m_karte.balance;
    for (qsizetype j = i; j < m_karte.transactions.size(); ++j)
        u.endeCent -= m_karte.transactions[j].cents;
    u.terminalId = t.terminal;
    u.transactionId = t.id;
    u.datum = QDateTime(t.date, QTime(0, 0));
    u.typ = t.kind == QLatin1String("gkAufladung") ? 1 : 0;
    return u;
}

std::function<std::unique_ptr<TGeldkartenLeser>()>& GeldkartenLeserFabrik()
{
    static std::function<std::unique_ptr<TGeldkartenLeser>()> f = []() -> std::unique_ptr<TGeldkartenLeser> {
        platform::SimCard karte;
        QString grund;
        if (!platform::LoadInstalledCard(karte, grund))
            return std::make_unique<KeinLeser>(grund);
        return std::make_unique<TSimGeldkartenLeser>(std::move(karte));
    };
    return f;
}

QString Betrag(qint64 cent) { return Festkomma(cent); }

QString DatumZeit(const QDateTime& t)
{
    if (!t.isValid())
        return {};
    if (t.time() == QTime(0, 0))
        return t.date().toString(QStringLiteral("dd.MM.yyyy"));
    return t.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

bool ReadGeldKarte(tKeyValueBearbeitung& a)
{
    try {
        std::unique_ptr<TGeldkartenLeser> leser = GeldkartenLeserFabrik()();
        if (!leser)
            throw std::runtime_error("");
        const TGkKarte k = leser->Lesen();
        a.AddString(QStringLiteral("EndeBetrag"), Betrag(k.endeCent));
        a.AddString(QStringLiteral("Blz"), k.blz);
        a.AddString(QStringLiteral("KartenNr"), k.kartenNr);
        a.AddInteger(QStringLiteral("KartenTyp"), k.kartenTyp);
        a.AddString(QStringLiteral("Waehrung"), k.waehrung);
        a.AddString(QStringLiteral("DatumBis"), DatumZeit(k.datumBis));
        a.AddInteger(QStringLiteral("LetzteIdLadung"), k.letzteIdLadung);
        a.AddInteger(QStringLiteral("LetzteIdZahlung"), k.letzteIdZahlung);
        a.AddString(QStringLiteral("MaxBetrag"), Betrag(k.maxCent));
        a.AddString(QStringLiteral("LimitBetrag"), Betrag(k.limitCent));
        a.AddString(QStringLiteral("KartenId"), k.kartenId);
        const int n = leser->Anzahl();
        a.AddInteger(QStringLiteral("Anzahl"), n);
        for (int i = 1; i <= n; ++i) {
            const TGkUmsatz u = leser->Umsatz(i);
            a.AddStringIdx(QStringLiteral("Betrag"), Betrag(u.betragCent), i);
            a.AddStringIdx(QStringLiteral("EndeBetrag"), Betrag(u.endeCent), i);
            a.AddStringIdx(QStringLiteral("TerminalId"), u.terminalId, i);
            a.AddIntegerIdx(QStringLiteral("TransactionId"), u.transactionId, i);
            a.AddStringIdx(QStringLiteral("Datum"), DatumZeit(u.datum), i);
            a.AddIntegerIdx(QStringLiteral("Type"), u.typ, i);
        }
        a.AddInteger(QStringLiteral("RC"), 0);
        a.AddString(QStringLiteral("RCText"), QStringLiteral("OK"));
        return true;
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        a.AddInteger(QStringLiteral("RC"), -1);
        a.AddString(QStringLiteral("RCText"), text.isEmpty() ? GetRCText(-1) : text);
        return false;
    }
}

} // namespace px::services::nbl
