#pragma once
// The small tables around the securities: the name lists a security refers to by ID (stock
// exchange, country, industry, market segment) and the broker commission models.
#include "entities/uDzoAccessors.h"

namespace px {

// A table of names with a key column; ID 0 in a security means "none".
class TDzoNamensliste : public TStandardDzo {
public:
    TDzoNamensliste(TVXDatabase* db, const QString& className, const QString& table, const QString& key);
    QString ClassName() const override { return m_className; }
    PX_DZO_TEXT(Name)
    // The key of the first row with exactly that name; 0 when none.
    int GetIDByName(const QString& name);

private:
    QString m_className;
};

class TDZOPlaetze : public TDzoNamensliste {
public:
    explicit TDZOPlaetze(TVXDatabase* db) : TDzoNamensliste(db, QStringLiteral("TDZOPlaetze"), QStringLiteral("Plaetze"), QStringLiteral("PlaetzeID")) {}
};
class TDZOLaender : public TDzoNamensliste {
public:
    explicit TDZOLaender(TVXDatabase* db) : TDzoNamensliste(db, QStringLiteral("TDZOLaender"), QStringLiteral("Laender"), QStringLiteral("LaenderID")) {}
};
class TDZOBranchen : public TDzoNamensliste {
public:
    explicit TDZOBranchen(TVXDatabase* db)
        : TDzoNamensliste(db, QStringLiteral("TDZOBranchen"), QStringLiteral("Branchen"), QStringLiteral("BranchenID")) {}
};
class TDZOSegmente : public TDzoNamensliste {
public:
    explicit TDZOSegmente(TVXDatabase* db)
        : TDzoNamensliste(db, QStringLiteral("TDZOSegmente"), QStringLiteral("Segmente"), QStringLiteral("SegmenteID")) {}
};

// The commission tables are only shown as datasets (GetDataSet).
class TDzoOrderProv : public TStandardDzo {
public:
    explicit TDzoOrderProv(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoOrderProv"); }
};
class TDZOOrderProvisonen : public TStandardDzo {
public:
    explicit TDZOOrderProvisonen(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDZOOrderProvisonen"); }
};

} // namespace px
