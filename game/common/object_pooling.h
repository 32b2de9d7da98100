// ObjectPooling<T>: a stack of spare objects. It never creates objects: New hands back the last
// one stored, or the null T{} when empty. T is a pointer or a handle whose T{} is the null.
#pragma once

#include <cstddef>
#include <vector>

namespace brakko {

template <typename T>
class ObjectPooling {
public:
    ObjectPooling() = default;
    // Reserves room for `initialCapacity` objects so the first stores do not allocate.
    explicit ObjectPooling(size_t initialCapacity) { m_objectStack.reserve(initialCapacity); }

    // The top object, removed from the pool; T{} when the pool is empty.
    T New() {
        if (m_objectStack.empty()) {
            return T{};
        }
        T top = m_objectStack.back();
        m_objectStack.pop_back();
        return top;
    }
    void Store(T obj) { m_objectStack.push_back(obj); }
    size_t Count() const { return m_objectStack.size(); }
    void RemovePool() { m_objectStack.clear(); }
    // True when the pool holds at least one object: the opposite of what the name says, kept
    // because callers rely on it.
    bool IsStackPoolNull() const { return !m_objectStack.empty(); }

private:
    std::vector<T> m_objectStack;
};

}  // namespace brakko
