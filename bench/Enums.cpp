// Both kinds of Enum against their floor.

#include "bench/FloorEnum.h"
#include "bench/Lines.h"
#include "bench/Measure.h"
#include "bench/Photos.h"
#include "bench/Scene.h"

namespace bench {
namespace {

constexpr double kEnumLimit = 1.25;

// The product's Enum and the floor's, of the same photos, each followed by its check.
class EnumRace {
public:
    explicit EnumRace(int photos);

    double WalkRatio(int rounds);
    double RefreshRatio(int rounds);

private:
    void Expect(const client::Collection& listed) const;
    void DropResults();

    Scene m_scene;
    const int m_photos;
    FloorHost m_floorHost;
    std::optional<FloorPhone> m_floorPhone;
    std::optional<FloorEnum> m_floor;
    // As the transfer holds the product's last result, the floor holds its own.
    ComPtr<IKEnum> m_floorResult;
};

EnumRace::EnumRace(int photos) : m_photos(photos), m_floorHost(m_scene.Phone().SerialNumber()) {
    PutPhotos(m_scene.Phone(), photos);
    // Opens all that the product uses.
    Require(m_scene.Transfer().Enum());
    Require(m_scene.Transfer().Enum(client::kEnumUseContentAccess));
    m_floorPhone.emplace(m_scene.Phone().SerialNumber());
    m_floor.emplace(m_floorHost, *m_floorPhone);
}

void EnumRace::Expect(const client::Collection& listed) const {
    bench::Expect(listed.Count() == m_photos, "The Enum did not list every photo.");
}

// Each turn begins with neither side's last result alive. Otherwise a side would build its 10,000
// items beside the other's and in the holes that the other's run left in the heap, and its time
// would tell more of how the other allocates than of its own work.
void EnumRace::DropResults() {
    m_scene.DropResult();
    m_floorResult = nullptr;
}

double EnumRace::WalkRatio(int rounds) {
    return RatioOfMedians(
        rounds, [this] { Expect(Require(m_scene.Transfer().Enum())); },
        [this] {
            m_floorResult = m_floorHost.NewCollection();
            m_floor->Walk(m_floorResult.Get());
        },
        [this] { DropResults(); });
}

// Without a refresh record each is a full one.
double EnumRace::RefreshRatio(int rounds) {
    return RatioOfMedians(
        rounds, [this] { Expect(Require(m_scene.Transfer().Enum(client::kEnumUseContentAccess))); },
        [this] {
            m_floorResult = m_floorHost.NewCollection();
            m_floor->Refresh(m_floorResult.Get());
        },
        [this] {
            DropResults();
            m_scene.DeleteRefreshRecord();
        });
}

}  // namespace

Line WalkEnum(const Scale& scale) {
    EnumRace race(scale.photos);
    return RatioLine(scale,
                     L"Enum by walk of " + std::to_wstring(scale.photos) + L" photos with metadata",
                     race.WalkRatio(scale.quickTrials), kEnumLimit);
}

Line RefreshEnum(const Scale& scale) {
    EnumRace race(scale.photos);
    return RatioLine(
        scale,
        L"Enum by full refresh of " + std::to_wstring(scale.photos) + L" photos with metadata",
        race.RefreshRatio(scale.quickTrials), kEnumLimit);
}

}  // namespace bench
