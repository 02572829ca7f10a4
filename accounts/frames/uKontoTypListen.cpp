/*
 * Keeps the account type rules as lists of type codes and answers whether the type in a request is
 * on such a list. The constructor fills the lists and the table of names; TypAnfrage wraps a bare
 * code into a request, which IsKontoTypInListe then looks up. One shared instance sits behind
 * Instanz(): it exists from a successful AcquireKtChoices until ReleaseKtChoices, and outside that
 * span formKtChoices returns null.
 */
#include "accounts/frames/uKontoTypListen.h"

#include <memory>

namespace px::accounts {

namespace {
QStringList Codes(std::initializer_list<int> codes)
{
    QStringList l;
    for (int c : codes)
        l << QString::number(c);
    return l;
}
// Local static, so the holder is ready at the first call whatever the start order; it stays empty
// until AcquireKtChoices fills it.
std::unique_ptr<TformKtChoices>& Instanz()
{
    static std::unique_ptr<TformKtChoices> p;
    return p;
}
} // namespace

TformKtChoices::TformKtChoices()
    : LbKt_NeedBlzAndKontoNr(Codes({101, 201, 202, 205, 601})),
      LbKt_EnableOnline(Codes({101, 201, 202, 204, 301, 303, 304, 501, 601})),
      LbKt_EnableKontoNr(Codes({101, 201, 202, 204, 205, 206, 301, 303, 304, 401, 402, 501, 601})),
      LbKt_EnableVerrechnungReferenz(Codes({101, 103, 201, 202, 206, 301, 304, 501})),
      LbKt_ChangeKtoFuehrungToSpar(Codes({201})),
      LbKt_ChangeVerrechnungToReferenz(Codes({103, 206, 301, 304, 401, 402, 501})),
      LbKt_ChangeKontoToDepot(Codes({401, 402, 501}))
{
    Uebersicht = {{101, QStringLiteral("Giro-/Bankkonto")},
                  {102, QStringLiteral("kt_Bargeld")},
                  {103, QStringLiteral("kt_GeldKarte")},
                  {105, QStringLiteral("kt_Haushaltsbuch")},
                  {201, QStringLiteral("Sparbuch/Sparkonto")},
                  {202, QStringLiteral("Festgeld/Tagesgeld")},
                  {204, QStringLiteral("kt_Bauspar")},
                  {205, QStringLiteral("Renten (wird nicht angelegt)")},
                  {206, QStringLiteral("kt_Sparplan")},
                  {301, QStringLiteral("Kredit(alt)")},
                  {302, QStringLiteral("kt_Kleinkredit")},
                  {303, QStringLiteral("kt_Kreditkarte")},
                  {304, QStringLiteral("kt_Hypotheke")},
                  {401, QStringLiteral("kt_Versicherung")},
                  {402, QStringLiteral("kt_Sachwert")},
                  {501, QStringLiteral("kt_AktienDepot")},
                  {502, QStringLiteral("kt_FestzinsDepot")},
                  {601, QStringLiteral("kt_PunkteKonto")}};
}

bool TformKtChoices::IsKontoTypInListe(const QStringList& liste, const tKeyValueBearbeitung& request)
{
    if (!request.KeyExists(QStringLiteral("KontoTyp")))
        return false;
    const QString typ = request.GetString(QStringLiteral("KontoTyp"));
    // Codes are compared as text, not as numbers, and just the list entry is trimmed: a request
    // value with blanks around it matches nothing.
    for (const QString& e : liste)
        if (e.trimmed() == typ)
            return true;
    return false;
}

tKeyValueBearbeitung TformKtChoices::TypAnfrage(int kontoTyp)
{
    tKeyValueBearbeitung r;
    r.AddInteger(QStringLiteral("KontoTyp"), kontoTyp);
    return r;
}

TformKtChoices* formKtChoices() { return Instanz().get(); }

bool AcquireKtChoices()
{
    // False means someone else holds the instance; that caller must not release it.
    if (Instanz())
        return false;
    Instanz() = std::make_unique<TformKtChoices>();
    return true;
}

void ReleaseKtChoices() { Instanz().reset(); }

} // namespace px::accounts
