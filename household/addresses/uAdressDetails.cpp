#include "household/addresses/uAdressDetails.h"

#include <QLocale>
#include <QRegularExpression>

namespace px::household {

const QStringList kDetailTextFelder = {
    QStringLiteral("Nachname"),     QStringLiteral("Namenszusatz"),   QStringLiteral("Vorname"),    QStringLiteral("ZusatzVorname"),
    QStringLiteral("Anrede"),       QStringLiteral("Organisation"),   QStringLiteral("Position"),   QStringLiteral("StrassePriv"),
    QStringLiteral("PLZPriv"),      QStringLiteral("OrtPriv"),        QStringLiteral("BundeslandPriv"), QStringLiteral("Tel1Priv"),
    QStringLiteral("Tel2Priv"),     QStringLiteral("FaxPriv"),        QStringLiteral("MobilPriv"),  QStringLiteral("EmailPriv"),
    QStringLiteral("WebseitePriv"), QStringLiteral("StrasseGesch"),   QStringLiteral("PLZGesch"),   QStringLiteral("OrtGesch"),
    QStringLiteral("BundeslandGesch"), QStringLiteral("Tel1Gesch"),   QStringLiteral("Tel2Gesch"),  QStringLiteral("FaxGesch"),
    QStringLiteral("MobilGesch"),   QStringLiteral("EmailGesch"),     QStringLiteral("WebseiteGesch")};

QStringList MemoTeile(const QString& memo)
{
    QStringList t;
    for (int i = 0; i < 4; ++i)
        t << memo.mid(i * 180, 180);
    return t;
}

tKeyValueBearbeitung SpeicherAnfrage(int adressId, const TAdressFormular& f, const TSpeicherPruefung& pruefung, QStringList& meldungen)
{
    tKeyValueBearbeitung rq;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
    rq.AddInteger(QStringLiteral("AdressId"), adressId);
    rq.AddBoolean(QStringLiteral("GeschPostAdresse"), f.geschPost);
    rq.AddString(QStringLiteral("SpeichernUnter"), f.bezeichnung);
    rq.AddString(QStringLiteral("Inhaber"), f.inhaber ? QStringLiteral("1") : QStringLiteral("2"));
    for (const QString& k : kDetailTextFelder)
        rq.AddString(k, f.texte.value(k));
    for (int k = 0; k < 5; ++k) {
        const QString n = QString::number(k + 1);
        const QString blz = f.blz[k].trimmed();
        bool leer = false;
        if (blz.isEmpty()) {
            // The slot is emptied by this request; a passing account number below refills its part.
            leer = true;
            rq.AddString(QStringLiteral("BLZ") + n, QString());
        } else if (pruefung.BlzGueltig && pruefung.BlzGueltig(blz)) {
            rq.AddString(QStringLiteral("BLZ") + n, blz);
        } else {
            meldungen << QStringLiteral("Geben Sie bitte eine gültige Bankleitzahl ein !");
        }
        const QString konto = f.konto[k];
        if (konto.size() > 20) {
            meldungen << QStringLiteral("Geben Sie bitte eine gültige Kontonummer ein !");
        } else if (!pruefung.KontoOk || pruefung.KontoOk(blz, konto)) {
            rq.AddString(QStringLiteral("Kontonummer") + n, konto);
            continue;
        } else {
            meldungen << QStringLiteral("BLZ %1 und Kontonummer passen nicht zueinander.").arg(k + 1);
        }
        if (leer)
            rq.AddString(QStringLiteral("Kontonummer") + n, QString());
    }
    rq.AddInteger(QStringLiteral("Empfaenger"), f.empfaenger ? -1 : 0);
    const char* const betraege[] = {"FreibetragKapital", "FreibetragSpek", "Werbungskostenpauschale", "Steuersatz"};
    const QLocale de(QLocale::German, QLocale::Germany);
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const double v = de.toDouble(f.betraege[i].trimmed(), &ok);
        if (ok)
            rq.AddFloat(QString::fromLatin1(betraege[i]), v);
        else if (f.betraege[i].trimmed().isEmpty())
            rq.AddFloat(QString::fromLatin1(betraege[i]), 0);
    }
    const QStringList teile = MemoTeile(f.memo);
    rq.AddString(QStringLiteral("Sonstiges"), teile[0]);
    rq.AddString(QStringLiteral("Sonstiges2"), teile[1]);
    rq.AddString(QStringLiteral("Sonstiges3"), teile[2]);
    rq.AddString(QStringLiteral("Sonstiges4"), teile[3]);
    return rq;
}

bool IstEmailLink(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    return at >= 0 && text.indexOf(QLatin1Char('.'), at + 1) > at;
}

bool IstWebLink(const QString& text)
{
    int n = 0;
    for (QChar c : text)
        if (c == QLatin1Char(':') || c == QLatin1Char('/') || c == QLatin1Char('.'))
            ++n;
    return n >= 2;
}

QUrl WebAdresse(const QString& text)
{
    const QString t = text.trimmed();
    if (!IstWebLink(t))
        return QUrl();
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    const QUrl url(schema.match(t).hasMatch() ? t : QStringLiteral("http://") + t, QUrl::TolerantMode);
    const QString s = url.scheme().toLower();
    if (!url.isValid() || (s != QLatin1String("http") && s != QLatin1String("https")) || url.host().isEmpty())
        return QUrl();
    return url;
}

QUrl MailAdresse(const QString& text)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(text.trimmed(), QUrl::DecodedMode);
    return url;
}

} // namespace px::household
