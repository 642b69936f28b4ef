// Builds the objects that XML descriptions name by a short type name (nodes, events, game parts).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"
#include "framework/core/Singlton.h"

class mlObjectFactory : public Singlton<mlObjectFactory> {
public:
    // A maker of fresh objects of one class.
    class IObject : public engine::Ref {
    public:
        virtual IntrusivePtr<engine::Ref> build() = 0;
    };

    // Makes objects with the class's creation function.
    template <class T>
    class Object : public IObject {
    public:
        IntrusivePtr<engine::Ref> build() override { return IntrusivePtr<engine::Ref>(T::create().get()); }
    };

    // Makes a progress-timer-like object around no sprite: T::create(nullptr).
    template <class T>
    class ObjectPointer : public IObject {
    public:
        IntrusivePtr<engine::Ref> build() override { return IntrusivePtr<engine::Ref>(T::create(nullptr).get()); }
    };

    mlObjectFactory();

    // Registers (or replaces) the type name; the last registration of a name wins.
    template <class T>
    void book(const std::string& name) {
        bookBuilder(name, new Object<T>());
    }
    template <class T>
    void book_pointer(const std::string& name) {
        bookBuilder(name, new ObjectPointer<T>());
    }

    // A fresh object of the named type; unknown names are logged and give nothing.
    IntrusivePtr<engine::Ref> build(const std::string& name);

    // The object cast to T; empty (and released) when it is not a T.
    template <class T>
    IntrusivePtr<T> build(const std::string& name) {
        IntrusivePtr<engine::Ref> object = build(name);
        return IntrusivePtr<T>(dynamic_cast<T*>(object.get()));
    }

    bool isRegistered(const std::string& name) const { return m_builders.count(name) != 0; }
    // The builder that build(name) uses, or empty where it uses none (the progress timer's
    // rule, unknown names), so a caller can keep it and build without looking the name up.
    IntrusivePtr<IObject> builderOf(const std::string& name) const;
    // Changes with every registration and every new factory, so kept builders can be checked.
    static uint64_t generation();

private:
    // Takes over the builder's creation reference.
    void bookBuilder(const std::string& name, IObject* builder);
    void bookFrameworkTypes();

    std::map<std::string, IntrusivePtr<IObject>> m_builders;
};
