#pragma once
// A list that owns copies of its records and keeps its capacity across refills, so a plan
// recomputed many times does not reallocate.
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace px {

template <class T>
class TRecLst {
public:
    explicit TRecLst(std::size_t capacity = 0) { m_items.reserve(capacity); }

    void AddRec(const T& rec) { m_items.push_back(rec); }
    void AddRec(T&& rec) { m_items.push_back(std::move(rec)); }
    void InsertRec(int index, const T& rec)
    {
        if (index < 0 || index > Count())
            throw std::out_of_range("Listenindex überschreitet das Maximum");
        m_items.insert(m_items.begin() + index, rec);
    }
    void DeleteRec(int index)
    {
        if (index < 0 || index >= Count())
            throw std::out_of_range("Listenindex überschreitet das Maximum");
        m_items.erase(m_items.begin() + index);
    }
    // Empties the list; the capacity stays.
    void ClearRecs() { m_items.clear(); }
    // Null past the end; a negative index is a programming error.
    T* GetRec(int index)
    {
        if (index < 0)
            throw std::out_of_range("Listenindex überschreitet das Maximum");
        return index < Count() ? &m_items[static_cast<std::size_t>(index)] : nullptr;
    }
    const T* GetRec(int index) const { return const_cast<TRecLst*>(this)->GetRec(index); }

    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    std::size_t Capacity() const { return m_items.capacity(); }
    T& operator[](int i) { return m_items[static_cast<std::size_t>(i)]; }
    const T& operator[](int i) const { return m_items[static_cast<std::size_t>(i)]; }
    T& Last() { return m_items.back(); }
    const T& Last() const { return m_items.back(); }
    void Truncate(int count) { m_items.resize(static_cast<std::size_t>(count)); }

    std::vector<T>& Items() { return m_items; }
    const std::vector<T>& Items() const { return m_items; }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<T> m_items;
};

} // namespace px
