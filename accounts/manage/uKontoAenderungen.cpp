#include "accounts/manage/uKontoAenderungen.h"

#include "base/PaymentTexts.h"

#include <cmath>

namespace px::accounts {

void TKontoAenderungen::Reset(int kontoId, int kontoTyp)
{
    m_anfrage.Clear();
    m_anfrage.AddInteger(QStringLiteral("KontoId"), kontoId);
    m_anfrage.AddInteger(QStringLiteral("KontoTyp"), kontoTyp);
    m_initial = m_anfrage.GetText();
    m_kontoId = kontoId;
    m_kontoTyp = kontoTyp;
    KursiveLoeschen = false;
    ZaehlerZurueckgesetzt = false;
    ZugangsartFreigegeben = false;
}

bool TKontoAenderungen::Geaendert() const { return m_anfrage.GetText() != m_initial; }

void TKontoAenderungen::Text(const QString& key, const QString& neu, const QString& gespeichert)
{
    if (neu != gespeichert)
        m_anfrage.SetString(key, RemoveQuotes(neu).trimmed());
    else
        m_anfrage.RemoveKey(key);
}

void TKontoAenderungen::TextRoh(const QString& key, const QString& neu, const QString& gespeichert)
{
    if (neu != gespeichert)
        m_anfrage.SetString(key, neu);
    else
        m_anfrage.RemoveKey(key);
}

void TKontoAenderungen::Integer(const QString& key, int neu, int gespeichert)
{
    if (neu != gespeichert)
        m_anfrage.SetInteger(key, neu);
    else
        m_anfrage.RemoveKey(key);
}

void TKontoAenderungen::Float(const QString& key, double neu, double gespeichert, int stellen)
{
    const double faktor = std::pow(10.0, stellen);
    if (std::llround(neu * faktor) != std::llround(gespeichert * faktor))
        m_anfrage.SetFloat(key, neu);
    else
        m_anfrage.RemoveKey(key);
}

void TKontoAenderungen::Datum(const QString& key, double neu, double gespeichert)
{
    if (std::floor(neu) != std::floor(gespeichert))
        m_anfrage.SetFloat(key, std::floor(neu));
    else
        m_anfrage.RemoveKey(key);
}

void TKontoAenderungen::Boolean(const QString& key, bool neu, bool gespeichert)
{
    if (neu != gespeichert)
        m_anfrage.SetBoolean(key, neu);
    else
        m_anfrage.RemoveKey(key);
}

void TKontoAenderungen::Setze(const QString& key, const QString& wert)
{
    if (wert.isEmpty())
        m_anfrage.RemoveKey(key);
    else
        m_anfrage.SetString(key, wert);
}

TGueltigBis GueltigBisLesen(const QString& gespeichert)
{
    TGueltigBis g;
    const QString monat = gespeichert.left(2).trimmed();
    if (monat.size() == 2)
        g.Monat = monat;
    const QString jahr = gespeichert.mid(2, 4).trimmed();
    if (jahr.size() == 2)
        g.Jahr = QStringLiteral("20") + jahr;
    else if (jahr.size() == 4)
        g.Jahr = jahr;
    return g;
}

QString GueltigBisSchreiben(const QString& monat, const QString& jahr)
{
    const QString text = monat.rightJustified(2, QLatin1Char(' ')) + jahr.rightJustified(4, QLatin1Char(' ')).mid(2, 2);
    return text.size() == 4 ? text : QString();
}

int HerausgeberIndex(const QStringList& liste, const QString& gespeichert)
{
    return liste.indexOf(gespeichert);
}

} // namespace px::accounts
