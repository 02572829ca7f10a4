#pragma once
// The category trees (table Baum): names, the fixed-state number and the special trees of the
// income-surplus and VAT evaluations.
#include "entities/uDzoAccessors.h"

namespace px {

class TDzoBaum : public TStandardDzo {
public:
    explicit TDzoBaum(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoBaum"); }

    QString GetBaumbezeichnung() { return PropByName(QStringLiteral("Baumbezeichnung"))->GetAsString(); }
    int GetFest() { return PropByName(QStringLiteral("Fest"))->GetAsInteger(); }
    void SetBaumbezeichnung(int baumId, const QString& name);
    void SetFest(int baumId, int wert);

    // The single tree of that name with Fest 2; 0 when there is none or there are several.
    int FindUeberschussBaum();
    int FindUmsatzsteuerBaum();
    // A tree of an older database that can be taken over.
    bool HasUeberschussBaum();
    bool HasUstSondervorauszahlung();
    void FixUeberschussBaum();
    void FixUmsatzsteuerBaum();

private:
    // The tree, when exactly one has that name and Fest value; else 0.
    int SingleTree(const QString& name, int fest);
    int CountCategories(int baumId, const QString& name);
};

} // namespace px
