#pragma once
// The bank connections of table Konto with the name of the own account of the same ID, and the
// payment text keys each order type allows.
#include "entities/uDzoAccessors.h"

#include <QList>
#include <QPair>

namespace px {

class TDZOBankverbindungsListe : public TStandardDzo {
public:
    explicit TDZOBankverbindungsListe(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDZOBankverbindungsListe"); }

protected:
    void InternalDefineSql() override;
};

// A boxed integer whose text form has at least two digits ("05", "51").
class TInteger {
public:
    explicit TInteger(int value) : Value(value) {}
    void GetZweistellig(QString& text) const;
    QString Zweistellig() const;
    int Value;
};

class TDZOTextschluessel : public TStandardDzo {
public:
    explicit TDZOTextschluessel(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDZOTextschluessel"); }

    // The entries "05 - Lastschrift ..." of the order type, each with its key; false on any error.
    bool GetTextschluesselListe(int auftragsTyp, QList<QPair<QString, TInteger>>& liste);
};

} // namespace px
