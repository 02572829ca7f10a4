#pragma once
// The folder tree of the document archive (table DokumentOrdner, kept by parent key and in nested-set
// form) and the filing of documents in folders (table DokumentInOrdner).
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

namespace px {

class TDzoDokumentOrdner : public TStandardDzo {
public:
    explicit TDzoDokumentOrdner(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoDokumentOrdner"); }

    PX_DZO_TEXT(Name)
    PX_DZO_INT(Parent)
    PX_DZO_BOOL(SystemOrdner)
    PX_DZO_INT(SysFlags)

    // True when no folder of that name hangs below the parent.
    bool IsNameFrei(const QString& name, int parent);
    int HasDokumente(int ordnerId);
    // Counts the root itself for the root, which is its own parent.
    int HasUnterordner(int ordnerId);
    // Depth-first from the root (key 1), siblings in key order, one counter from 1.
    void UpdateLeftRightIDs();
    // Hangs the folder below another; refused (False) for the root, an unknown folder or target, and
    // a target inside the folder's own subtree, which would cut the subtree off the tree.
    bool MoveOrdner(int ordnerId, int neuerParent);

protected:
    void InternalInit() override;
    void InternalAppend() override;
    void InternalDelete() override;
    void InternalUpdate() override;
};

class TdzoDokumentInOrdner : public TStandardDzo {
public:
    explicit TdzoDokumentInOrdner(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TdzoDokumentInOrdner"); }

    PX_DZO_INT(DokumentOrdnerID)
    PX_DZO_INT(DokumentID)

    bool DeleteByDokumentID(int dokumentId);
};

} // namespace px
