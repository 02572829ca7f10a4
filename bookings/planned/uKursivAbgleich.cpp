#include "bookings/planned/uKursivAbgleich.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXTransaction.h"
#include "entities/bookings/uDzoBuchung.h"

#include <cmath>
#include <stdexcept>

namespace px::bookings {

namespace {

constexpr int kArtAbgleich = 19;
constexpr int kSplittKopf = 1; // KategorieID1 of a split head
constexpr int kZweckZeile = 27, kZweckFeld = 216;

// Raised inside a join to roll it back; its message has been shown.
struct EJoinAbbruch : std::runtime_error {
    EJoinAbbruch() : std::runtime_error("join") {}
};

} // namespace

// ---- the pane ----

TZuweisungsFall ZuweisungsFall(const TZuweisungsLage& l)
{
    if (l.kursivSplitt)
        return TZuweisungsFall::Unmoeglich;
    const bool gleich = l.bankCent == l.kursivSummeCent;
    const bool mehrere = l.kursivAnzahl > 1;
    if (!gleich && l.bankSplitt && l.bankSplitOhneKategorie)
        return TZuweisungsFall::SplitZuweisen;
    if (gleich && !l.bankSplitt && mehrere)
        return TZuweisungsFall::Sammler;
    if (gleich && !l.bankSplitt && l.kursivAnzahl == 1)
        return TZuweisungsFall::Direkt;
    if (gleich || l.bankSplitt || mehrere)
        return TZuweisungsFall::Unmoeglich;
    return TZuweisungsFall::AndererBetrag;
}

double SplitterPosition(int paneHoehe, int listenHoehe)
{
    if (paneHoehe <= 0 || listenHoehe <= 0)
        return -1;
    return double(paneHoehe) / double(listenHoehe);
}

int PaneHoehe(double position, int listenHoehe)
{
    if (position < 0 || listenHoehe <= 0)
        return -1;
    return int(std::trunc(position * listenHoehe));
}

// ---- the assistant ----

TZuweisungsOptionen Seite3Optionen(bool kandidatSplitt, int anzahl, std::int64_t summeCent, std::int64_t kandidatCent, bool gewaehlteHatSplitts)
{
    TZuweisungsOptionen o;
    if (anzahl < 1)
        return o;
    if (kandidatSplitt) {
        o.splitten = true;
        o.gewaehlt = TZuweisungsArt::Splitten;
        return o;
    }
    const bool gleich = kandidatCent == summeCent;
    if (anzahl == 1) {
        if (gleich) {
            o.direkt = true;
            o.gewaehlt = TZuweisungsArt::Direkt;
        } else if (gewaehlteHatSplitts) {
            o.splitten = true;
            o.gewaehlt = TZuweisungsArt::Splitten;
        } else {
            o.splitten = o.andererBetrag = true;
            o.gewaehlt = TZuweisungsArt::AndererBetrag;
        }
    } else if (gleich) {
        o.splitten = o.sammler = true;
        o.gewaehlt = TZuweisungsArt::Sammler;
    } else {
        o.splitten = true;
        o.gewaehlt = TZuweisungsArt::Splitten;
    }
    return o;
}

TZuweisungsFlags FlagsFuer(TZuweisungsArt art, int i, int n)
{
    switch (art) {
    case TZuweisungsArt::AndererBetrag: return {false, false, true};
    case TZuweisungsArt::Sammler: return {false, i < n, false};
    case TZuweisungsArt::Splitten: return {true, true, false};
    default: return {};
    }
}

bool VerbundenerZweck(const QString& bankZweck, const QString& kursiv1bis8, const QString& kursiv9bis16, QString& zweck1bis8, QString& zweck9bis16)
{
    const QString bank = bankZweck.trimmed();
    if (bank.toUpper() == (kursiv1bis8 + kursiv9bis16).trimmed().toUpper())
        return false;
    QString text = bank;
    if (!text.isEmpty() && text.size() % kZweckZeile != 0)
        text = text.leftJustified(((text.size() / kZweckZeile) + 1) * kZweckZeile, QLatin1Char(' '));
    text += kursiv1bis8 + kursiv9bis16;
    zweck1bis8 = text.left(kZweckFeld);
    zweck9bis16 = text.mid(kZweckFeld, kZweckFeld);
    while (zweck9bis16.endsWith(QLatin1Char(' ')))
        zweck9bis16.chop(1);
    return true;
}

// ---- the joins ----

TKursivAbgleich::TKursivAbgleich(TDzoBuchung* buchung) : m_b(buchung) {}

void TKursivAbgleich::Frueher(double datum)
{
    if (datum > 0 && datum < FruehestesDatum)
        FruehestesDatum = datum;
}

bool TKursivAbgleich::InTransaktion(const std::function<bool()>& arbeit)
{
    if (!m_b)
        return false;
    const double frueher = FruehestesDatum;
    bool ok = false;
    try {
        TVXTransaction tx(m_b->GetDatabase());
        ok = arbeit();
        if (ok)
            tx.Commit();
    } catch (const EJoinAbbruch&) {
        ok = false;
    } catch (const std::exception& e) {
        ok = false;
        MsgBox(QStringLiteral("Abgleich: Fehler bei der Zuordnung der Buchungen.\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
    }
    // Rolled back: nothing of it was written.
    if (!ok)
        FruehestesDatum = frueher;
    m_b->Refresh();
    return ok;
}

bool TKursivAbgleich::AssignKursiveBuchung(int kursivId, int bankId, bool splitten, bool bankBehalten, bool betragUebernehmen)
{
    return InTransaktion([&] { return Join(kursivId, bankId, splitten, bankBehalten, betragUebernehmen); });
}

bool TKursivAbgleich::Zuweisen(TZuweisungsArt art, const QList<int>& kursivIds, int bankId)
{
    if (art == TZuweisungsArt::Keine || kursivIds.isEmpty())
        return false;
    return InTransaktion([&] {
        const int n = int(kursivIds.size());
        for (int i = 0; i < n; ++i) {
            const TZuweisungsFlags f = FlagsFuer(art, i + 1, n);
            if (!Join(kursivIds[i], bankId, f.splitten, f.bankBehalten, f.betragUebernehmen))
                return false;
        }
        if (art == TZuweisungsArt::Splitten)
            m_b->CreateSplittRest(bankId);
        return true;
    });
}

bool TKursivAbgleich::Join(int kursivId, int bankId, bool splitten, bool bankBehalten, bool betragUebernehmen)
{
    const auto lies = [this](int id, tKeyValueBearbeitung& an) {
        tKeyValueBearbeitung rq;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Read"));
        rq.AddInteger(QStringLiteral("BuchungID"), id);
        rq.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
        m_b->ExecuteAktion(rq, an);
        return an.GetInteger(QStringLiteral("RC")) == 0;
    };
    tKeyValueBearbeitung kursiv;
    if (!lies(kursivId, kursiv)) {
        MsgBox(QStringLiteral("Abgleich: Fehler bei der Zuordnung der Buchungen (kursiv)."), mtError, mbOk);
        return false;
    }
    const bool kursivSplitt = kursiv.GetIntegerDef(QStringLiteral("KategorieID1"), 0) == kSplittKopf;
    if (splitten && bankBehalten)
        m_b->DeleteSplitsOhneKategorie(bankId);
    const bool teile = splitten && kursivSplitt;
    const QString kursivZweck1 = kursiv.GetString(QStringLiteral("Verwendungszweck1bis8"));
    const QString kursivZweck2 = kursiv.GetString(QStringLiteral("Verwendungszweck9bis16"));
    bool kopfGemacht = false;
    for (;;) {
        const int ziel = teile ? m_b->GetErsteSplittBuchungID(kursivId) : kursivId;
        if (ziel <= 0)
            break;
        TBuchungFelder bank;
        if (!m_b->getBuchungByID(bankId, bank)) {
            MsgBox(QStringLiteral("Abgleich: Buchung nicht gefunden."), mtError, mbOk);
            throw EJoinAbbruch();
        }
        tKeyValueBearbeitung zielDaten;
        if (!lies(ziel, zielDaten)) {
            MsgBox(QStringLiteral("Abgleich: Fehler bei der Zuordnung der Buchungen (kursiv)."), mtError, mbOk);
            throw EJoinAbbruch();
        }
        tKeyValueBearbeitung rq, an;
        if (betragUebernehmen)
            rq.AddFloat(QStringLiteral("BetragEur"), bank.BetragEUR);
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
        rq.AddInteger(QStringLiteral("Standort"), Standort::Real);
        rq.AddInteger(QStringLiteral("KontoId"), bank.KontoID);
        QString z1, z2;
        if (VerbundenerZweck(m_b->GetVerwendungszweckByID(bankId), kursivZweck1, kursivZweck2, z1, z2)) {
            rq.AddString(QStringLiteral("Verwendungszweck1bis8"), z1);
            if (!z2.isEmpty())
                rq.AddString(QStringLiteral("Verwendungszweck9bis16"), z2);
        }
        // The action puts both dates after the day's last booking of the account.
        rq.AddFloat(QStringLiteral("Buchungsdatum"), bank.Buchungsdatum);
        rq.AddInteger(QStringLiteral("BuchungID"), ziel);
        rq.AddFloat(QStringLiteral("Valuta"), bank.Valuta);
        rq.AddInteger(QStringLiteral("Art"), kArtAbgleich);
        Frueher(bank.Buchungsdatum);
        Frueher(bank.Valuta);
        if (splitten) {
            int adresse = 0;
            {
                tKeyValueBearbeitung bankDaten;
                if (lies(bankId, bankDaten))
                    adresse = bankDaten.GetIntegerDef(QStringLiteral("EmpfAdressID"), 0);
            }
            rq.AddInteger(QStringLiteral("EmpfAdressID"), adresse);
            rq.AddString(QStringLiteral("Empfaenger"), bank.Empfaenger);
            rq.AddString(QStringLiteral("EmpfKontonummer"), bank.EmpfKontonummer);
            rq.AddString(QStringLiteral("EmpfBLZ"), bank.EmpfBLZ);
            rq.AddInteger(QStringLiteral("SplittID"), bankId);
            if (!kopfGemacht) {
                tKeyValueBearbeitung kopf, kopfAn;
                kopf.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
                kopf.AddInteger(QStringLiteral("BuchungID"), bankId);
                kopf.AddString(QStringLiteral("Kategorie1"), QStringLiteral("Splitbuchung"));
                kopf.AddInteger(QStringLiteral("KategorieID1"), kSplittKopf);
                kopf.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
                m_b->ExecuteAktion(kopf, kopfAn);
                if (kopfAn.GetInteger(QStringLiteral("RC")) != 0) {
                    MsgBox(QStringLiteral("Abgleich: Fehler bei der Zuordnung der Buchungen."), mtError, mbOk);
                    throw EJoinAbbruch();
                }
                kopfGemacht = true;
            }
        } else {
            if (zielDaten.GetIntegerDef(QStringLiteral("EmpfAdressID"), 0) == 0) {
                tKeyValueBearbeitung bankDaten;
                rq.AddInteger(QStringLiteral("EmpfAdressID"), lies(bankId, bankDaten) ? bankDaten.GetIntegerDef(QStringLiteral("EmpfAdressID"), 0) : 0);
                rq.AddString(QStringLiteral("Empfaenger"), bank.Empfaenger);
            }
            if (zielDaten.GetString(QStringLiteral("EmpfKontonummer")).isEmpty()) {
                rq.AddString(QStringLiteral("EmpfKontonummer"), bank.EmpfKontonummer);
                rq.AddString(QStringLiteral("EmpfBLZ"), bank.EmpfBLZ);
            }
        }
        rq.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
        m_b->ExecuteAktion(rq, an);
        if (an.GetInteger(QStringLiteral("RC")) != 0) {
            MsgBox(QStringLiteral("Abgleich: Fehler bei der Zuordnung der Buchungen."), mtError, mbOk);
            throw EJoinAbbruch();
        }
        if (!bankBehalten && !m_b->DeleteBuchungByID(bankId)) {
            MsgBox(QStringLiteral("Abgleich: Fehler bei der Zuordnung der Buchungen."), mtError, mbOk);
            throw EJoinAbbruch();
        }
        if (!teile)
            break;
    }
    if (teile) {
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Delete"));
        rq.AddInteger(QStringLiteral("BuchungID"), kursivId);
        rq.AddIntegerIdx(QStringLiteral("Id"), kursivId, 1);
        rq.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
        m_b->ExecuteAktion(rq, an);
        if (an.GetInteger(QStringLiteral("RC")) != 0) {
            MsgBox(QStringLiteral("Abgleich: Fehler bei der Zuordnung der Buchungen."), mtError, mbOk);
            throw EJoinAbbruch();
        }
    }
    return true;
}

void TKursivAbgleich::SplittRest(int bankId)
{
    if (m_b)
        m_b->CreateSplittRest(bankId);
}

QList<int> TKursivAbgleich::Uebernehmen(const QList<int>& ids, int kontoId)
{
    QList<int> fertig;
    if (!m_b)
        return fertig;
    for (int id : ids) {
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Read"));
        rq.AddInteger(QStringLiteral("BuchungID"), id);
        rq.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
        m_b->ExecuteAktion(rq, an);
        // A booking that cannot be read is not written: nothing of an answer without values goes back.
        if (an.GetInteger(QStringLiteral("RC")) != 0)
            continue;
        Frueher(an.GetFloat(QStringLiteral("Valuta"), FruehestesDatum));
        tKeyValueBearbeitung edit, editAn;
        edit.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
        edit.AddInteger(QStringLiteral("BuchungID"), id);
        edit.AddInteger(QStringLiteral("Standort"), Standort::Real);
        m_b->ExecuteAktion(edit, editAn);
        if (editAn.GetInteger(QStringLiteral("RC")) == 0)
            fertig << id;
    }
    RecalcAbFruehestem(kontoId);
    return fertig;
}

void TKursivAbgleich::RecalcAbFruehestem(int kontoId)
{
    if (!m_b || kontoId <= 0 || FruehestesDatum >= kKeinDatum)
        return;
    m_b->RecalcStand(kontoId, 0, true, false, 0, std::floor(FruehestesDatum));
}

} // namespace px::bookings
