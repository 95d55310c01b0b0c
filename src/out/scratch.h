// Room for a line while it is made: on the stack when it fits, which is
// always so for the report, else on the heap.
#pragma once

#include <cstddef>
#include <cstdlib>

namespace out {

template <class T, std::size_t N>
class scratch {
public:
    explicit scratch(std::size_t size)
        : data_(size <= N ? small_ : static_cast<T*>(std::malloc(size * sizeof(T)))) {}
    ~scratch() {
        if (data_ != small_) std::free(data_);
    }
    scratch(const scratch&) = delete;
    scratch& operator=(const scratch&) = delete;

    // Null when the heap had no room.
    T* data() const { return data_; }

private:
    T small_[N];
    T* data_;
};

}  // namespace out
