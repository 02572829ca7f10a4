// Built only while no module of migration steps is part of the library. One stand-in step gives a
// version-1 file the tables that the global table objects need, by their key columns only.
#include "data/uDzoDbUpdate.h"

namespace px {

void AddDbUpdateSteps(TDbUpdateChain& chain)
{
    QStringList create;
    const char* const tables[][2] = {
        {"EkAbgeglichen", "AbgId"}, {"Budget", "BudgetID"}, {"ScreenParser", "SpId"}, {"Sparziele", "Id"},
        {"VdSwhZaehler", "ZaehlerId"}, {"VdSwhGrundwerte", "GrundwerteID"}, {"VdSwhDaten", "AbleseID"},
        {"Foerderrente", "ID"}, {"Dokumente", "DokumentID"}, {"DokumentInOrdner", "DokumentInOrdnerID"},
        {"Dokument_Keyword", "Dokument_KeywordID"}, {"DokumentOrdner", "DokumentOrdnerID"}, {"Keywords", "KeywordsID"},
        {"Dokument_Zuordnung", "Dokument_ZuordnungID"}, {"DokumentArt", "DokumentArtID"},
        {"Textschluessels", "Textschluessel"}, {"BSE_Merkzettel", "BSE_MerkzettelID"},
        {"BSE_TankQuittung", "BSE_TankQuittungID"}, {"BSE_Buchung", "BSE_BuchungID"}, {"BSE_Dokument", "BSE_DokumentID"},
        {"UserHistory", "UserHistoryID"}, {"TutorHistory", "TutorHistoryID"}, {"Gehaltsrechner", "JobID"},
        {"Info", "InfoID"}};
    for (const auto& t : tables)
        create << QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY)").arg(QLatin1String(t[0]), QLatin1String(t[1]));
    chain.AddStep(QStringLiteral("1"), QStringLiteral("7.12"), create);
}

} // namespace px
