#pragma once

#include <functional>
#include <memory>
#include <utility>

// What a panel or window holds while it is registered with a registry of the session: it takes
// the registration away when it goes (or is reset). It keeps only a weak hold on the registry,
// so a registration that outlives its session (a panel made in an earlier test, the program's
// windows as the session goes at quit) touches nothing: the registry is gone with its session,
// and a later session's registry is another one. Move-only.
class Registration
{
public:
    Registration() = default;
    // Registered with registry; remove(Registry &) takes the registration off it again.
    template <typename Registry, typename Remove>
    Registration(const std::shared_ptr<Registry> &registry, Remove remove)
        : m_registry(registry), m_remove([remove = std::move(remove)](void *held) {
              remove(*static_cast<Registry *>(held));
          })
    {
    }
    ~Registration() { reset(); }
    Registration(Registration &&other) noexcept
        : m_registry(std::move(other.m_registry)), m_remove(std::exchange(other.m_remove, nullptr))
    {
    }
    Registration &operator=(Registration &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_registry = std::move(other.m_registry);
            m_remove = std::exchange(other.m_remove, nullptr);
        }
        return *this;
    }
    Registration(const Registration &) = delete;
    Registration &operator=(const Registration &) = delete;

    // Takes the registration away now (nothing when its registry is gone).
    void reset()
    {
        if (const std::shared_ptr<void> registry = m_registry.lock(); registry && m_remove)
            m_remove(registry.get());
        m_registry.reset();
        m_remove = nullptr;
    }

private:
    std::weak_ptr<void> m_registry;
    std::function<void(void *)> m_remove;
};
