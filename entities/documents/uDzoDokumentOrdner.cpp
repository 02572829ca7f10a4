/*
 * Keeps the folder tree in two forms, where the Parent column is the source and LeftID and RightID
 * are derived from it. Opening, append, update, delete and MoveOrdner all lead to
 * UpdateLeftRightIDs, which works the numbers out again from the whole table and writes the rows
 * that differ. MoveOrdner in turn relies on these numbers to recognise a subtree. The methods
 * share m_tempSql, so a result must be read before the next statement runs.
 */
#include "entities/documents/uDzoDokumentOrdner.h"

#include "data/sql/uVXTransaction.h"
#include "base/ExceptionLog.h"

#include <map>
#include <set>
#include <vector>

namespace px {

using namespace entities;

namespace {
const QString kID = QStringLiteral("id");
constexpr int kRoot = 1;
} // namespace

TDzoDokumentOrdner::TDzoDokumentOrdner(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("DokumentOrdner"));
    KeyField = QStringLiteral("DokumentOrdnerID");
    SetLoadByID(false);
}

void TDzoDokumentOrdner::InternalInit()
{
    // A file whose tree can't be renumbered still opens; the folder page shows the old numbers.
    try {
        // Only EVXError is caught and logged; other exceptions still reach the caller.
        UpdateLeftRightIDs();
    } catch (const EVXError& e) {
        LogException(e.ClassName(), e.Message(), QStringLiteral("TDzoDokumentOrdner.UpdateLeftRightIDs"));
    }
}

// A folder's own row counts as well, so its present name is reported as taken below its present
// parent.
bool TDzoDokumentOrdner::IsNameFrei(const QString& name, int parent)
{
    return !OpenBound(m_tempSql, QStringLiteral("SELECT 1 FROM DokumentOrdner WHERE Name = :name AND Parent = :parent"),
                      {BindText(QStringLiteral("name"), name), BindInt(QStringLiteral("parent"), parent)});
}

// Fetches one row per filing, so the result is the number of documents filed here and not just a
// yes or no.
int TDzoDokumentOrdner::HasDokumente(int ordnerId)
{
    OpenBound(m_tempSql, QStringLiteral("SELECT 1 FROM DokumentInOrdner WHERE DokumentOrdnerID = :id"), {BindInt(kID, ordnerId)});
    return m_tempSql->GetRecordCount();
}

int TDzoDokumentOrdner::HasUnterordner(int ordnerId)
{
    OpenBound(m_tempSql, QStringLiteral("SELECT 1 FROM DokumentOrdner WHERE Parent = :id"), {BindInt(kID, ordnerId)});
    return m_tempSql->GetRecordCount();
}

// Example: root 1 has the children 2 and 3, and 4 hangs below 2. The walk gives 1 the interval
// 1..8, 2 gets 2..5, 4 gets 3..4 and 3 gets 6..7.
void TDzoDokumentOrdner::UpdateLeftRightIDs()
{
    struct Numbers {
        int left = 0, right = 0;
    };
    std::map<int, std::vector<int>> children; // parent -> children in key order
    std::map<int, Numbers> stored;
    OpenBound(m_tempSql, QStringLiteral("SELECT DokumentOrdnerID, Parent, LeftID, RightID FROM DokumentOrdner ORDER BY DokumentOrdnerID"), {});
    TVXDataSet* ds = m_tempSql->GetDataSet();
    for (int r = 0; r < ds->RecordCount(); ++r) {
        const int id = ds->FieldAt(r, 0).AsInteger();
        const int parent = ds->FieldAt(r, 1).AsInteger();
        stored[id] = Numbers{ds->FieldAt(r, 2).AsInteger(), ds->FieldAt(r, 3).AsInteger()};
        // The root names itself as parent and must not become its own child.
        if (id != parent)
            children[parent].push_back(id);
    }
    m_tempSql->Close();
    if (!stored.count(kRoot))
        return;

    // Numbered without recursion: a deep tree must not exhaust the stack; each folder once.
    std::map<int, Numbers> numbers;
    // Starts with the root, so a root row whose Parent names another folder can't send the walk
    // round in a circle.
    std::set<int> seen{kRoot};
    int counter = 1;
    struct Frame {
        int id;
        size_t next;
    };
    std::vector<Frame> stack{{kRoot, 0}};
    numbers[kRoot].left = counter++;
    while (!stack.empty()) {
        // push_back may move the frames and leave this reference dangling, so next is advanced
        // before the push and f is not used after it.
        Frame& f = stack.back();
        const std::vector<int>& kids = children[f.id];
        if (f.next < kids.size()) {
            const int child = kids[f.next++];
            if (!seen.insert(child).second)
                continue;
            numbers[child].left = counter++;
            stack.push_back({child, 0});
        } else {
            // The right number is due only when all children are done, which makes the interval
            // enclose theirs.
            numbers[f.id].right = counter++;
            stack.pop_back();
        }
    }

    // The intervals only make sense together, so all changed rows are committed in one step.
    TVXTransaction tx(m_db);
    // Folders the walk did not reach are missing here and keep their old numbers.
    for (const auto& [id, n] : numbers) {
        // Unchanged rows are skipped, so a tree that is already in order causes no writes.
        const Numbers& old = stored[id];
        if (old.left == n.left && old.right == n.right)
            continue;
        ExecBound(m_tempSql, QStringLiteral("UPDATE DokumentOrdner SET LeftID = :l, RightID = :r WHERE DokumentOrdnerID = :id"),
                  {BindInt(QStringLiteral("l"), n.left), BindInt(QStringLiteral("r"), n.right), BindInt(kID, id)});
    }
    tx.Commit();
}

bool TDzoDokumentOrdner::MoveOrdner(int ordnerId, int neuerParent)
{
    if (ordnerId == kRoot || ordnerId == neuerParent)
        return false;
    // Gives False for an unknown folder, and closes the query so that m_tempSql is free for the
    // next call.
    auto numbers = [this](int id, int& l, int& r) {
        if (!OpenBound(m_tempSql, QStringLiteral("SELECT LeftID, RightID FROM DokumentOrdner WHERE DokumentOrdnerID = :id"), {BindInt(kID, id)}))
            return false;
        l = m_tempSql->GetDataSet()->Field(0).AsInteger();
        r = m_tempSql->GetDataSet()->Field(1).AsInteger();
        m_tempSql->Close();
        return true;
    };
    int l = 0, r = 0, tl = 0, tr = 0;
    if (!numbers(ordnerId, l, r) || !numbers(neuerParent, tl, tr))
        return false;
    // In a tree where folder 2 has 2..5, target 4 with left number 3 is refused, while target 3
    // with left number 6 is accepted.
    if (tl >= l && tl <= r)
        return false; // the target lies in the folder's own subtree
    ExecBound(m_tempSql, QStringLiteral("UPDATE DokumentOrdner SET Parent = :p WHERE DokumentOrdnerID = :id"),
              {BindInt(QStringLiteral("p"), neuerParent), BindInt(kID, ordnerId)});
    UpdateLeftRightIDs();
    // Parent was changed by SQL past the object, whose loaded rows would otherwise still show the
    // old place.
    Refresh();
    return true;
}

// The base class writes the row first; renumbering reads the table and would miss the new folder
// the other way round. Delete and update below keep the same order.
void TDzoDokumentOrdner::InternalAppend()
{
    TStandardDzo::InternalAppend();
    UpdateLeftRightIDs();
}

void TDzoDokumentOrdner::InternalDelete()
{
    TStandardDzo::InternalDelete();
    UpdateLeftRightIDs();
}

void TDzoDokumentOrdner::InternalUpdate()
{
    TStandardDzo::InternalUpdate();
    UpdateLeftRightIDs();
}

// ------------------------------------------------------------------------------ TdzoDokumentInOrdner

TdzoDokumentInOrdner::TdzoDokumentInOrdner(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("DokumentInOrdner"));
    KeyField = QStringLiteral("DokumentInOrdnerID");
    SetLoadByID(false);
}

// False means that the statement threw; the reason is not passed on. A document filed nowhere
// gives True.
bool TdzoDokumentInOrdner::DeleteByDokumentID(int dokumentId)
{
    try {
        ExecBound(m_tempSql, QStringLiteral("DELETE FROM DokumentInOrdner WHERE DokumentID = :id"), {BindInt(kID, dokumentId)});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace px
