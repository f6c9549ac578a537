// A ring of records: each points at the one after it and the one before it
// through two of its members, the last one's next being the first.
#pragma once

namespace tovik {

template <typename T, T* T::*Next, T* T::*Prev>
struct RingLinks {
    // `rec` goes in after `after`, or makes a ring of its own when there is none.
    static void insertAfter(T* after, T& rec) {
        if (after == nullptr) {
            rec.*Next = rec.*Prev = &rec;
            return;
        }
        rec.*Prev = after;
        rec.*Next = after->*Next;
        after->*Next = &rec;
        (rec.*Next)->*Prev = &rec;
    }
    // `rec` leaves the ring, its neighbours joined (its own links stay as they were).
    static void unlink(T& rec) {
        (rec.*Prev)->*Next = rec.*Next;
        (rec.*Next)->*Prev = rec.*Prev;
    }
};

}  // namespace tovik
