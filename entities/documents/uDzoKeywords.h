#pragma once
// Document types (table DokumentArt), their keywords (table Keywords) and the keyword values of each
// document (table Dokument_Keyword). Keys -1 to -4 stand for columns of the document itself.
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

namespace px {

class TDzoDokumentArt : public TStandardDzo {
public:
    explicit TDzoDokumentArt(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoDokumentArt"); }

    PX_DZO_TEXT(Name)

    TVXDataSet* QtAlle();
    int IsInUse(int artId);
    // Type 1 ("Sonstiges") and types in use stay; otherwise the type goes with its keywords.
    bool DeleteDokumentArt(int artId);
};

class TdzoKeywords : public TStandardDzo {
public:
    explicit TdzoKeywords(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TdzoKeywords"); }

    PX_DZO_TEXT(Name)
    PX_DZO_INT(Datentyp)
    PX_DZO_INT(DokumentArtID)

    // True when no keyword other than the given one carries the name.
    bool IsNameFrei(const QString& name, int keywordId);
    int IsInUse(int keywordId);
    bool DeleteKeyword(int keywordId);
    bool DeleteByDokumentArtID(int artId);
    // 1 text, 2 date, 4 amount; 1 for a key without a row.
    int GetKeywordDatenTyp(int keywordId);
    // "###Fehler###" for a key without a row.
    void GetKeywordName(int keywordId, QString& name);
    int GetDokumentArtID(int keywordId);
};

class TdzoDokumentKeyword : public TStandardDzo {
public:
    explicit TdzoDokumentKeyword(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TdzoDokumentKeyword"); }

    PX_DZO_INT(KeywordID)
    PX_DZO_INT(DokumentID)
    PX_DZO_TEXT(Wert)
    PX_DZO_FLOAT(Betrag)
    PX_DZO_DATE(Datum)

    bool DeleteByDokumentID(int dokumentId);
    bool DeleteByKeywordID(int keywordId);
};

} // namespace px
