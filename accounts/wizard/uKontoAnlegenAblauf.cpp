#include "accounts/wizard/uKontoAnlegenAblauf.h"

#include "base/AccountTexts.h"
#include "base/MsgBox.h"

namespace px::accounts {

QString KontoSeitenName(KontoSeite seite)
{
    switch (seite) {
    case KontoSeite::Keine: return QString();
    case KontoSeite::KontoTypAuswahl: return QStringLiteral("tsKontoTypAuswahl");
    case KontoSeite::Bankdaten: return QStringLiteral("tsBankdaten");
    case KontoSeite::HbciKonten: return QStringLiteral("tsHbciKonten");
    case KontoSeite::KontoDaten: return QStringLiteral("tsKontoDaten");
    case KontoSeite::OnlineParams: return QStringLiteral("tsOnlineParams");
    case KontoSeite::ZusatzDatenEingeben: return QStringLiteral("tsZusatzDatenEingeben");
    case KontoSeite::KontoFuehrung: return QStringLiteral("tsKontoFuehrung");
    case KontoSeite::Freistellung: return QStringLiteral("tsFreistellung");
    case KontoSeite::KontoZusatz: return QStringLiteral("tsKontoZusatz");
    case KontoSeite::Anlage: return QStringLiteral("tsAnlage");
    case KontoSeite::Kredit1v2: return QStringLiteral("tsKredit1v2");
    case KontoSeite::KrKaDaten1v2: return QStringLiteral("tsKrKaDaten1v2");
    case KontoSeite::KrKaDaten2v2: return QStringLiteral("tsKrKaDaten2v2");
    case KontoSeite::KlKrDaten1v2: return QStringLiteral("tsKlKrDaten1v2");
    case KontoSeite::KlKrDaten2v2: return QStringLiteral("tsKlKrDaten2v2");
    case KontoSeite::Geldkarte1v2: return QStringLiteral("tsGeldkarte1v2");
    case KontoSeite::GeldKarte2v2: return QStringLiteral("tsGeldKarte2v2");
    case KontoSeite::Sparplan: return QStringLiteral("tsSparplan");
    case KontoSeite::KontoBearbeiten: return QStringLiteral("tsKontoBearbeiten");
    case KontoSeite::NotImplemented: return QStringLiteral("tsNotImplemented");
    }
    return QString();
}

QString KontoSeitenZeile(KontoSeite seite, bool depot)
{
    switch (seite) {
    case KontoSeite::KontoTypAuswahl: return QStringLiteral("Kontotyp auswählen");
    case KontoSeite::Bankdaten: return QStringLiteral("Bankdaten, Zugangsart");
    case KontoSeite::HbciKonten: return QStringLiteral("HBCI Konto-Auswahl");
    case KontoSeite::KontoDaten: return depot ? QStringLiteral("Depotdaten") : QStringLiteral("Bank- und Kontodaten");
    case KontoSeite::OnlineParams: return QStringLiteral("Online-Parameter");
    case KontoSeite::ZusatzDatenEingeben: return QStringLiteral("Zusatz-Informationen eingeben?");
    case KontoSeite::KontoFuehrung: return QStringLiteral("Kontoführung: Zinsen, Gebühren");
    case KontoSeite::Freistellung: return QStringLiteral("Freistellungs-Betrag");
    case KontoSeite::KontoZusatz: return depot ? QStringLiteral("Zusätzliche Depotdaten") : QStringLiteral("Zusätzliche Kontodaten");
    case KontoSeite::Anlage: return QStringLiteral("Festgeld/Direktkonto Daten");
    case KontoSeite::Kredit1v2: return QStringLiteral("Finanzierungsplan Verknüpfung");
    case KontoSeite::KrKaDaten1v2: return QStringLiteral("Kreditkarten Daten 1/2");
    case KontoSeite::KrKaDaten2v2: return QStringLiteral("Kreditkarten Daten 2/2");
    case KontoSeite::KlKrDaten1v2: return QStringLiteral("Kleinkredit Daten 1/2");
    case KontoSeite::KlKrDaten2v2: return QStringLiteral("Kleinkredit Daten 2/2");
    case KontoSeite::Geldkarte1v2: return QStringLiteral("Geldkarten Daten einlesen");
    case KontoSeite::GeldKarte2v2: return QStringLiteral("Geldkarten Daten");
    case KontoSeite::Sparplan: return QStringLiteral("Sparplan");
    case KontoSeite::KontoBearbeiten: return QStringLiteral("Online Zugangsart bearbeiten");
    case KontoSeite::Keine:
    case KontoSeite::NotImplemented: break;
    }
    return QString();
}

TKontoAnlegenAblauf::TKontoAnlegenAblauf()
{
    using S = KontoSeite;
    AddSequence({101, 201}, {S::KontoTypAuswahl, S::Bankdaten, S::HbciKonten, S::KontoDaten, S::OnlineParams, S::ZusatzDatenEingeben,
                             S::KontoFuehrung, S::Freistellung, S::KontoZusatz});
    AddSequence({202}, {S::KontoTypAuswahl, S::Bankdaten, S::HbciKonten, S::KontoDaten, S::OnlineParams, S::ZusatzDatenEingeben, S::Anlage,
                        S::Freistellung, S::KontoZusatz});
    AddSequence({204, 301, 304}, {S::KontoTypAuswahl, S::Bankdaten, S::HbciKonten, S::KontoDaten, S::OnlineParams, S::Kredit1v2,
                                  S::ZusatzDatenEingeben, S::Freistellung, S::KontoZusatz});
    AddSequence({303}, {S::KontoTypAuswahl, S::Bankdaten, S::HbciKonten, S::KontoDaten, S::OnlineParams, S::KrKaDaten1v2, S::KrKaDaten2v2,
                        S::ZusatzDatenEingeben, S::KontoFuehrung, S::Freistellung, S::KontoZusatz});
    AddSequence({501, 601}, {S::KontoTypAuswahl, S::Bankdaten, S::HbciKonten, S::KontoDaten, S::OnlineParams, S::ZusatzDatenEingeben,
                             S::KontoZusatz});
    AddSequence({206}, {S::KontoTypAuswahl, S::Bankdaten, S::KontoDaten, S::ZusatzDatenEingeben, S::Sparplan, S::Freistellung, S::KontoZusatz});
    AddSequence({103}, {S::KontoTypAuswahl, S::Geldkarte1v2, S::GeldKarte2v2, S::KontoDaten, S::ZusatzDatenEingeben, S::KontoZusatz});
    // A loan's amount owed and its reference account are no extra data: they come before the question.
    AddSequence({302}, {S::KontoTypAuswahl, S::KontoDaten, S::KlKrDaten1v2, S::KlKrDaten2v2, S::ZusatzDatenEingeben, S::KontoZusatz});
    AddSequence({102, 105, 401, 402}, {S::KontoTypAuswahl, S::KontoDaten, S::ZusatzDatenEingeben, S::KontoZusatz});
}

bool TKontoAnlegenAblauf::AddPage(int kontoTyp, KontoSeite seite)
{
    if (kontoTyp < kMinTyp || kontoTyp > kMaxTyp) {
        MsgBox(QStringLiteral("Schwerwiegender Programmierfehler!\r\nKontoTyp-Grenze des Ablauf-Arrays erreicht."), mtError, mbOk);
        return false;
    }
    QVector<KontoSeite>& s = m_ablauf[kontoTyp];
    if (s.size() >= kMaxSchritte) {
        MsgBox(QStringLiteral("Schwerwiegender Programmierfehler!\r\nSchritt-Grenze des Ablauf-Arrays erreicht."), mtError, mbOk);
        return false;
    }
    s.append(seite);
    return true;
}

void TKontoAnlegenAblauf::AddSequence(std::initializer_list<int> typen, std::initializer_list<KontoSeite> seiten)
{
    for (int t : typen)
        for (KontoSeite s : seiten)
            if (!AddPage(t, s))
                break;
}

bool TKontoAnlegenAblauf::Uebersprungen(KontoSeite seite, const tKeyValueBearbeitung& request, bool fintsKontakt)
{
    const QString zugang = request.GetString(QStringLiteral("ZugangsArt"));
    switch (seite) {
    case KontoSeite::Kredit1v2: return !IsOffline(zugang);
    case KontoSeite::HbciKonten: {
        // The FinTS route after the access-kind step carries its key, before it its display name.
        const bool fints = zugang == QLatin1String("FinTS (HBCI) PIN/TAN") || zugang == QLatin1String("HBCI_PLUS");
        return !(IsZugangsartChipDisk(zugang) || (fints && fintsKontakt));
    }
    case KontoSeite::OnlineParams: return IsOffline(zugang);
    default: return false;
    }
}

KontoSeite TKontoAnlegenAblauf::Ziel(KontoSeite aktuell, int richtung, const tKeyValueBearbeitung& request, bool fintsKontakt) const
{
    if (!request.KeyExists(QStringLiteral("KontoTyp")))
        return KontoSeite::Keine;
    const QVector<KontoSeite> seq = m_ablauf.value(request.GetIntegerDef(QStringLiteral("KontoTyp"), 0));
    const int pos = richtung > 0 ? int(seq.indexOf(aktuell)) : int(seq.lastIndexOf(aktuell));
    if (pos < 0 || (richtung > 0 && pos >= kMaxSchritte - 1) || (richtung < 0 && pos == 0))
        return KontoSeite::Keine;
    int i = pos + richtung;
    while (i >= 0 && i < seq.size() && Uebersprungen(seq.at(i), request, fintsKontakt))
        i += richtung;
    return (i >= 0 && i < seq.size()) ? seq.at(i) : KontoSeite::Keine;
}

KontoSeite TKontoAnlegenAblauf::GetNextPage(KontoSeite aktuell, bool gueltig, const tKeyValueBearbeitung& request, bool fintsKontakt) const
{
    return gueltig ? Ziel(aktuell, 1, request, fintsKontakt) : KontoSeite::Keine;
}

KontoSeite TKontoAnlegenAblauf::GetPrevPage(KontoSeite aktuell, const tKeyValueBearbeitung& request, bool fintsKontakt) const
{
    return Ziel(aktuell, -1, request, fintsKontakt);
}

} // namespace px::accounts
