#pragma once
// What the running game can tell the harness. Each module adds a part that answers for its own
// values (the world: level, variables, objects; the hero: its fields; items: counts); the probe
// asks its parts in order and takes the first answer. A value no part gives is nothing, and the
// expectation asking for it fails as "not available".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvek {

class ProbePart {
public:
    virtual ~ProbePart() = default;
    virtual std::optional<std::string> LevelName() { return std::nullopt; }
    virtual std::optional<std::string> Var(const std::string&) { return std::nullopt; }
    virtual std::optional<int64_t> HeroField(const std::string&) { return std::nullopt; }
    virtual std::optional<int64_t> ItemCount(const std::string&) { return std::nullopt; }
    virtual std::optional<int64_t> ObjectCount(const std::string&) { return std::nullopt; }
};

class GameProbe {
public:
    void Add(std::unique_ptr<ProbePart> part) { parts_.push_back(std::move(part)); }

    std::optional<std::string> LevelName()
    {
        return First([](ProbePart& p) { return p.LevelName(); });
    }
    std::optional<std::string> Var(const std::string& name)
    {
        return First([&](ProbePart& p) { return p.Var(name); });
    }
    std::optional<int64_t> HeroField(const std::string& field)
    {
        return First([&](ProbePart& p) { return p.HeroField(field); });
    }
    std::optional<int64_t> ItemCount(const std::string& item)
    {
        return First([&](ProbePart& p) { return p.ItemCount(item); });
    }
    std::optional<int64_t> ObjectCount(const std::string& kind)
    {
        return First([&](ProbePart& p) { return p.ObjectCount(kind); });
    }

private:
    template <typename Ask> auto First(Ask ask) -> decltype(ask(std::declval<ProbePart&>()))
    {
        for (auto& part : parts_)
            if (auto answer = ask(*part))
                return answer;
        return std::nullopt;
    }

    std::vector<std::unique_ptr<ProbePart>> parts_;
};

} // namespace tarvek
