// Reference-counted base of every engine object: a new object has count 1 and is owned by its creator.
#pragma once

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++m_referenceCount; }
    // Deletes the object when the last reference goes.
    void release();
    unsigned getReferenceCount() const { return m_referenceCount; }

private:
    unsigned m_referenceCount = 1;
};

}  // namespace engine
