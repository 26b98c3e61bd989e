/*
 * Keeps one navigation mesh, and the crowd of agents walking on it, in step with the scene. A
 * rebuild gathers the triangles of the registered sources, replaces mesh, query and crowd
 * together, and puts the agents back near where they stood. The first build waits for Bake or for
 * a call that needs the mesh; after that EndFrame rebuilds when something is dirty or has moved,
 * steers the agents, advances the crowd and copies the positions to the Transforms. Path and
 * sample queries read the mesh directly, while agent calls go through a slot found by handle.
 */
#include "platform/nav/NavigationWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/scene/HandlePool.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {

// How far from the mesh an agent, a warp or a destination may lie and still be placed on it.
constexpr float kPlacementHalfExtents[3] = {1.0f, 2.0f, 1.0f};
// How far a rebuild may move an agent to keep it on the area it stood on (a pen's half width and more).
constexpr float kKeepAreaHalfExtents[3] = {4.0f, 2.0f, 4.0f};
// Closer than this to where it should stop, an agent has arrived.
constexpr float kArrivalTolerance = 0.01f;
// Pushed further than this from where it stopped, an arrived agent asked for the same place walks back.
constexpr float kPushedOffDistance = 0.1f;
// Bounds the nodes one path search may open; a search that runs out of them ends with the best
// partial path it has.
constexpr int kMaxQueryNodes = 4096;
// RecreateCrowd and Place double this when the agents outgrow it.
constexpr int kFirstCrowdCapacity = 64;
// Limits both the polygons and the corner points of one path, and sizes the stack buffers that
// receive them.
constexpr int kMaxStraightPath = 256;
constexpr float kMovingRebuildSeconds = 0.25f;

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

// Detour objects come from Detour's own allocator, so they have to go back through the matching
// dtFree function and not through delete.
struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// Runtime state of one registered agent; its settings stay on the component.
struct AgentSlot {
    NavAgent* owner = nullptr;
    int crowdIndex = -1;       // -1 while off the mesh
    glm::vec3 position{0.0f};  // last known, kept for placement after a rebuild
    int areaBit = 0;           // the area it stood on, kept likewise (0: none known)
    int filterType = 0;        // the crowd filter of the areas it was placed for
    // The point the caller asked for, meaningful only while hasDestination is set; goal is the
    // point on the mesh where the path to it ends.
    glm::vec3 destination{0.0f};
    bool hasDestination = false;
    // hasDestination stays set on arrival, so a repeated request for the same place can be
    // recognised and answered without a new path.
    bool arrived = false;
    bool stopped = false;
    bool approaching = false;  // steering straight at goal, the end of its path
    glm::vec3 goal{0.0f};
};

}  // namespace

// Holds the state behind NavigationWorld and the steps that change it. Except in the middle of a
// rebuild, a slot's crowdIndex is either -1 or an index into the current crowd, so an index of 0
// or more also proves that crowd, query and mesh exist.
struct NavigationWorld::Impl {
    Engine& engine;
    NavMeshBuildSettings buildSettings;
    // Indexed by area number; the entries after the first three start out unnamed.
    std::array<std::string, kNavAreaCount> areaNames{"Walkable", "Not Walkable", "Jump"};
    struct SourceEntry {
        NavMeshSource* source;
        uint64_t builtVersion;  // the transform's version the mesh was last built with
        uint64_t seenVersion;   // and the one the last frame saw
    };
    std::vector<SourceEntry> sources;
    HandlePool<AgentSlot> agents;

    // Query and crowd keep pointers into the mesh. Members are destroyed in reverse order, so
    // declaring the mesh first lets it outlive both.
    NavMeshPointer mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    NavAreaFlags areaFlags;
    // The area mask of each of the crowd's query filters; agents walking the same areas share one.
    std::vector<int> filterMasks{kNavAllAreas};
    int crowdCapacity = kFirstCrowdCapacity;
    float crowdRadius = 0.0f;
    // Starts true, but Update acts on it only once everBuilt is set, so filling a scene causes no
    // build by itself.
    bool dirty = true;
    bool everBuilt = false;
    float movingSeconds = 0.0f;  // how long moved sources have waited for their rebuild
    uint64_t buildCount = 0;

    explicit Impl(Engine& e) : engine(e) {}

    // --- mesh ---------------------------------------------------------------------------------------------

    void EnsureBuilt() {
        // Tests everBuilt and not dirty: once a mesh has been built, queries go on using it until
        // the end of the frame, even when a source has changed since.
        if (!everBuilt)
            Rebuild();
    }

    void Rebuild() {
        NavBuildGeometry geometry;
        std::vector<int> walkableAreas;
        for (auto& [source, builtVersion, seenVersion] : sources) {
            const size_t before = geometry.corners.size();
            source->AppendWorldTriangles(geometry.corners);
            const bool walkable = source->GetRole() == NavMeshSource::Role::Walkable;
            const int area = walkable ? source->Area() : -1;
            // One area per triangle: a source that appended 36 corners gets 12 entries, all with
            // the same area, which keeps areas and corners in step.
            geometry.areas.insert(geometry.areas.end(), (geometry.corners.size() - before) / 3, area);
            if (walkable)
                walkableAreas.push_back(area);
            // Both versions are taken in the same pass as the triangles, so the movement just
            // built in does not count as pending next frame.
            builtVersion = seenVersion = source->GetTransform().Version();
        }
        // Has to come before anything is released: the positions are in the old crowd, and the
        // area under each agent is read from the old mesh.
        SaveAgentPositions();
        // Crowd and query go before the mesh they point into is replaced.
        crowd.reset();
        query.reset();
        // The flag bits depend on the areas in use, so they are dealt out anew before the polygons
        // are marked with them.
        areaFlags = NavAreaFlags::ForAreas(walkableAreas);
        mesh = BuildNavMesh(geometry, buildSettings, areaFlags);
        // Without walkable ground there is no mesh; query and crowd then stay null, and the other
        // methods test for that.
        if (mesh) {
            query.reset(dtAllocNavMeshQuery());
            query->init(mesh.get(), kMaxQueryNodes);
        }
        dirty = false;
        movingSeconds = 0.0f;
        everBuilt = true;
        ++buildCount;
        // Comes last because it needs the new mesh and flags. Its own SaveAgentPositions does
        // nothing here, as the crowd is already gone, so the positions saved above stand.
        RecreateCrowd();
    }

    // A source that moves (a tile rising into place) rebuilds the mesh once it comes to rest, and only
    // every kMovingRebuildSeconds while it keeps moving: a rebuild per frame of an animation costs
    // more than all the rest of the frame.
    bool MovedSourcesWantARebuild(float deltaTime) {
        bool pending = false;
        bool movingNow = false;
        // Every entry is visited, even when the answer is already known, because each seenVersion
        // has to be brought up to date. A source that moves once is moving in that frame and at
        // rest in the next, which is when the rebuild happens.
        for (auto& entry : sources) {
            const uint64_t version = entry.source->GetTransform().Version();
            pending = pending || version != entry.builtVersion;
            movingNow = movingNow || version != entry.seenVersion;
            entry.seenVersion = version;
        }
        if (!pending)
            return false;
        movingSeconds += deltaTime;
        // With frames of 0.1 s and a source that never rests, the sum goes 0.1, 0.2, 0.3 and the
        // third frame rebuilds; Rebuild then sets it back to 0.
        return !movingNow || movingSeconds >= kMovingRebuildSeconds;
    }

    dtQueryFilter FilterOf(int areaMask) const {
        dtQueryFilter filter;
        // Detour lets a polygon pass when it shares at least one bit with the include flags, so
        // the area mask is first translated into this mesh's flag bits.
        filter.setIncludeFlags(areaFlags.FlagsOfMask(areaMask));
        filter.setExcludeFlags(0);
        return filter;
    }

    dtPolyRef NearestPoly(glm::vec3 point, const float* halfExtents, const dtQueryFilter& filter,
                          glm::vec3& nearest) const {
        dtPolyRef ref = 0;
        float found[3];
        // Finding nothing is no failure to Detour: the call succeeds with a ref of 0. Both cases,
        // and a missing query, come out as 0 here, and nearest is then left unwritten, so callers
        // must test the result before using it.
        if (!query || dtStatusFailed(query->findNearestPoly(&point.x, halfExtents, &filter, &ref, found)))
            return 0;
        if (ref)
            nearest = ToVec(found);
        return ref;
    }

    int AreaBit(dtPolyRef ref) const {
        unsigned char area = 0;
        mesh->getPolyArea(ref, &area);
        // Turns the index into a mask bit: area 2 gives 4. The mesh must exist and ref must be one
        // of its polygons.
        return static_cast<int>(1u << area);
    }

    // --- crowd --------------------------------------------------------------------------------------------

    void SaveAgentPositions() {
        if (!crowd)
            return;
        agents.ForEach([&](PoolHandle, AgentSlot& slot) {
            if (slot.crowdIndex < 0)
                return;
            const dtCrowdAgent* agent = crowd->getAgent(slot.crowdIndex);
            slot.position = ToVec(agent->npos);
            // The first polygon of the corridor is the one the agent stands on. Its area lets
            // Place prefer the same kind of ground after a rebuild.
            const dtPolyRef ground = agent->corridor.getFirstPoly();
            slot.areaBit = ground ? AreaBit(ground) : 0;
        });
    }

    float LargestAgentRadius() const {
        // The build's own radius is the lower limit, so the crowd has a usable size even when no
        // agents are registered.
        float radius = buildSettings.agentRadius;
        agents.ForEach(
            [&](PoolHandle, const AgentSlot& slot) { radius = std::max(radius, slot.owner->Radius()); });
        return radius;
    }

    // A fresh crowd on the current mesh with every agent placed where it was and sent on to its destination.
    void RecreateCrowd() {
        // When only the crowd is replaced, as for a wider agent, this takes the positions out of
        // the old one before it is released.
        SaveAgentPositions();
        // The old indices mean nothing in the new crowd; left in place, they would make Place
        // remove some other agent.
        agents.ForEach([](PoolHandle, AgentSlot& slot) { slot.crowdIndex = -1; });
        crowd.reset();
        if (!mesh)
            return;
        crowdRadius = LargestAgentRadius();
        // Counts every registered agent, also those off the mesh. With 100 agents a capacity of 64
        // becomes 128. As capacity and radius now cover them all, the Place calls below cannot
        // lead back into RecreateCrowd.
        const auto registered = static_cast<int>(agents.Count());
        while (crowdCapacity < registered)
            crowdCapacity *= 2;
        crowd.reset(dtAllocCrowd());
        InitCrowd(*crowd, crowdCapacity, crowdRadius, mesh.get());
        ApplyFilters();
        agents.ForEach([&](PoolHandle, AgentSlot& slot) { Place(slot, slot.position, slot.areaBit); });
    }

    // The crowd filter of an agent's areas. The crowd has DT_CROWD_MAX_QUERY_FILTER_TYPE of them; past that
    // many different masks the rest walk every area.
    int FilterType(int areaMask) {
        // Masks keep their index for good, because slots and crowd parameters refer to filters by
        // it. Index 0 is the mask of all areas, so the first agent with a mask of 5 gets index 1,
        // and the next one with 5 shares it.
        const auto known = std::find(filterMasks.begin(), filterMasks.end(), areaMask);
        if (known != filterMasks.end())
            return static_cast<int>(known - filterMasks.begin());
        if (filterMasks.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
            Log("Navigation: more area masks than the crowd has filters; an agent walks every area");
            return 0;
        }
        filterMasks.push_back(areaMask);
        const int type = static_cast<int>(filterMasks.size()) - 1;
        // Without a crowd it is enough to remember the mask; ApplyFilters sets up the filter when
        // a crowd is made.
        if (crowd)
            crowd->getEditableFilter(type)->setIncludeFlags(areaFlags.FlagsOfMask(areaMask));
        return type;
    }

    // A new mesh may give the areas other flag bits.
    void ApplyFilters() {
        for (size_t type = 0; type < filterMasks.size(); ++type)
            crowd->getEditableFilter(static_cast<int>(type))
                ->setIncludeFlags(areaFlags.FlagsOfMask(filterMasks[type]));
    }

    const dtQueryFilter& FilterOfAgent(const AgentSlot& slot) {
        // Needs a crowd: the filter belongs to it.
        return *crowd->getFilter(FilterType(slot.owner->AreaMask()));
    }

    dtCrowdAgentParams CrowdParams(const AgentSlot& slot) {
        dtCrowdAgentParams params = CrowdAgentParams(slot.owner->Settings());
        // The filter index is specific to this world, so it is filled in here and not by the
        // conversion of the settings.
        params.queryFilterType = static_cast<unsigned char>(FilterType(slot.owner->AreaMask()));
        return params;
    }

    // Puts the agent on the mesh point nearest position; it stays off the mesh when there is none. With
    // keepAreaBit, the nearest point of that area wins when there is one: a rebuild that lays a pen over
    // a creature's ground leaves it on the ground beside, not in a pen it has no path out of.
    bool Place(AgentSlot& slot, glm::vec3 position, int keepAreaBit = 0) {
        // Stored before the early returns, so an agent that finds no ground is tried at this
        // position again when the crowd is next rebuilt.
        slot.position = position;
        if (!crowd)
            return false;
        // An agent already in the crowd frees its own place below, so only a new one can need more
        // room. RecreateCrowd places every slot, this one included, and the index then tells
        // whether that worked.
        if (slot.crowdIndex < 0 && CountPlaced() >= crowdCapacity) {
            crowdCapacity *= 2;
            RecreateCrowd();
            return slot.crowdIndex >= 0;
        }
        if (slot.owner->Radius() > crowdRadius) {
            RecreateCrowd();
            return slot.crowdIndex >= 0;
        }
        // A placed agent is moved by removing it and adding it again, which also discards its old
        // corridor and velocity.
        if (slot.crowdIndex >= 0)
            crowd->removeAgent(slot.crowdIndex);
        slot.crowdIndex = -1;
        glm::vec3 onMesh;
        const int ownAreas = slot.owner->AreaMask();
        // An agent that stood on area 2 (bit 4) and may walk mask 5 is first searched for on area
        // 2 alone, up to 4 units away on x and z. If that finds nothing, or no area is known, the
        // next test takes the nearest allowed ground within the smaller box.
        const bool keptArea =
            (keepAreaBit & ownAreas) &&
            NearestPoly(position, kKeepAreaHalfExtents, FilterOf(keepAreaBit & ownAreas), onMesh);
        if (!keptArea && !NearestPoly(position, kPlacementHalfExtents, FilterOfAgent(slot), onMesh))
            return false;
        const dtCrowdAgentParams params = CrowdParams(slot);
        // Remembered so that Update can notice a changed area mask and place the agent again.
        slot.filterType = params.queryFilterType;
        slot.crowdIndex = crowd->addAgent(&onMesh.x, &params);
        if (slot.crowdIndex < 0)
            return false;
        slot.position = onMesh;
        // The Transform is moved to the mesh at once, so the object and its agent agree before the
        // next crowd step.
        slot.owner->GetTransform().SetPosition(onMesh);
        // Adding the agent anew has lost its target, so an unfinished journey is requested again
        // from here.
        if (slot.hasDestination && !slot.arrived)
            RequestTarget(slot);
        return true;
    }

    int CountPlaced() const {
        int placed = 0;
        // Adds 1 for each slot that has a place in the crowd.
        agents.ForEach([&](PoolHandle, const AgentSlot& slot) { placed += slot.crowdIndex >= 0; });
        return placed;
    }

    bool RequestTarget(AgentSlot& slot) {
        // A path request replaces direct steering. Steer has to see the new path's end before it
        // takes over again, or it would head for the old goal.
        slot.approaching = false;
        glm::vec3 target;
        // The agent's own filter is used, so a destination on ground it may not walk moves to the
        // nearest allowed point within the extents, or is refused. The slot must already be in the
        // crowd.
        const dtPolyRef ref =
            NearestPoly(slot.destination, kPlacementHalfExtents, FilterOfAgent(slot), target);
        if (!ref)
            return false;
        return crowd->requestMoveTarget(slot.crowdIndex, ref, &target.x);
    }

    // Agents registered before the mesh existed, or whose ground was missing, try again.
    AgentSlot* Placed(PoolHandle handle) {
        AgentSlot* slot = agents.Find(handle);
        if (!slot)
            return nullptr;
        // May run a whole build. That does not add or remove slots, so the pointer found above
        // stays good.
        EnsureBuilt();
        // Starts from the Transform and not from the saved position, so an object moved onto
        // ground while off the mesh is picked up.
        if (slot->crowdIndex < 0 && crowd)
            Place(*slot, slot->owner->GetTransform().Position());
        return slot->crowdIndex >= 0 ? slot : nullptr;
    }

    const dtCrowdAgent* CrowdAgent(const AgentSlot& slot) const {
        return crowd && slot.crowdIndex >= 0 ? crowd->getAgent(slot.crowdIndex) : nullptr;
    }

    static bool TargetPending(const dtCrowdAgent& agent) {
        // The states between a request and its outcome; a finished request is valid or failed
        // instead.
        return agent.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
               agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
               agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    }

    // Path length to the goal when the goal is among the agent's next corners, else -1.
    static float VisibleRemaining(const dtCrowdAgent& agent) {
        // The crowd keeps only the next few corners, and the end flag on the last one shows
        // whether they reach the goal. No real length is negative, so -1 is free to say that they
        // do not.
        if (agent.ncorners == 0 || !(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END))
            return -1.0f;
        float length = 0.0f;
        glm::vec3 from = ToVec(agent.npos);
        for (int i = 0; i < agent.ncorners; ++i) {
            const glm::vec3 corner = ToVec(&agent.cornerVerts[i * 3]);
            // Adds up the legs from the agent on: from (0,0,0) over (3,0,0) to (3,0,4) gives 3 + 4
            // = 7.
            length += glm::distance(from, corner);
            from = corner;
        }
        return length;
    }

    float FullRemaining(const dtCrowdAgent& agent) const {
        float points[kMaxStraightPath * 3];
        int count = 0;
        const dtPathCorridor& corridor = agent.corridor;
        // Lays the corners along the whole corridor, for a goal beyond those the crowd keeps. Past
        // kMaxStraightPath points the rest of the way is not counted.
        if (dtStatusFailed(query->findStraightPath(agent.npos, corridor.getTarget(), corridor.getPath(),
                                                   corridor.getPathCount(), points, nullptr, nullptr, &count,
                                                   kMaxStraightPath))) {
            return 0.0f;
        }
        float length = 0.0f;
        // Point 0 is the agent's own position, so the first leg ends at point 1; with fewer than
        // two points the length is 0.
        for (int i = 1; i < count; ++i)
            length += glm::distance(ToVec(&points[(i - 1) * 3]), ToVec(&points[i * 3]));
        return length;
    }

    // The crowd follows the path; once the goal is in a straight line ahead the agent steers there itself, so
    // it brakes by its own acceleration down to its stopping distance (the crowd would only slow it over the
    // last two radii) and stops within a frame of reaching it.
    void Steer(AgentSlot& slot, float deltaTime) {
        const dtCrowdAgentParams params = CrowdParams(slot);
        // Runs each frame before the checks below, so new speeds and sizes reach agents that have
        // nowhere to go as well.
        crowd->updateAgentParameters(slot.crowdIndex, &params);
        if (!slot.hasDestination || slot.arrived || slot.stopped)
            return;
        const dtCrowdAgent& agent = *crowd->getAgent(slot.crowdIndex);
        if (!slot.approaching) {
            // A single corner that carries the end flag means that no turn lies between the agent
            // and its goal.
            const bool goalAhead = agent.targetState == DT_CROWDAGENT_TARGET_VALID && agent.ncorners == 1 &&
                                   (agent.cornerFlags[0] & DT_STRAIGHTPATH_END);
            if (!goalAhead)
                return;
            // The goal is copied now because requestMoveVelocity takes the agent off path
            // following, after which the crowd no longer supplies corners for it.
            slot.approaching = true;
            slot.goal = ToVec(agent.cornerVerts);
        }
        const NavAgentSettings& s = slot.owner->Settings();
        glm::vec3 toGoal = slot.goal - ToVec(agent.npos);
        // Height is left out: the crowd keeps the agent on the surface, and a difference in height
        // would otherwise hold off arrival.
        toGoal.y = 0.0f;
        const float remaining = glm::length(toGoal);
        // At 3.5 units per second and a frame of 0.1 s the reach is 0.35, so an agent 0.3 from its
        // goal counts as arrived instead of stepping past it. The tolerance takes over when the
        // agent hardly moves.
        const float reach = std::max(kArrivalTolerance, glm::length(ToVec(agent.vel)) * deltaTime);
        if (remaining <= s.stoppingDistance + reach) {
            slot.arrived = true;
            slot.approaching = false;
            // Without this the crowd would go on following the last requested velocity past the
            // goal.
            crowd->resetMoveTarget(slot.crowdIndex);
            return;
        }
        float speed = s.speed;
        // The highest speed that can still be braked to zero over the distance left, from v² =
        // 2ad. With acceleration 8 and 1 unit left that is 4, capped at a speed of 3.5; with 0.25
        // left it is 2. The distance is positive here, since the arrival test above has returned
        // otherwise.
        if (s.autoBraking)
            speed = std::min(speed, std::sqrt(2.0f * s.acceleration * (remaining - s.stoppingDistance)));
        // Dividing by remaining gives toGoal unit length; it cannot be zero after the arrival
        // test.
        const glm::vec3 velocity = toGoal * (speed / remaining);
        crowd->requestMoveVelocity(slot.crowdIndex, &velocity.x);
    }

    // Agents passing by push a standing one aside; the crowd does not bring it back.
    bool PushedOff(const AgentSlot& slot) const {
        // Measured from goal, which Steer has set by the time an agent can be marked as arrived.
        // With a stopping distance of 1.5 the agent has to be more than 1.6 away.
        glm::vec3 offset = slot.goal - slot.position;
        offset.y = 0.0f;
        return glm::length(offset) > slot.owner->Settings().stoppingDistance + kPushedOffDistance;
    }

    void Update(float deltaTime) {
        // The movement check stands first so that it runs even when dirty is set; otherwise its
        // view of the sources' versions would fall behind.
        if (everBuilt && (MovedSourcesWantARebuild(deltaTime) || dirty))
            Rebuild();
        if (!crowd)
            return;
        // Steering comes before the crowd's step, so this frame's parameters and velocities take
        // part in it. An agent off the mesh is tried again every frame.
        agents.ForEach([&](PoolHandle, AgentSlot& slot) {
            // An agent given other areas is placed anew: where it stands may be out of them now.
            if (slot.crowdIndex < 0 || slot.filterType != FilterType(slot.owner->AreaMask()))
                Place(slot, slot.owner->GetTransform().Position());
            if (slot.crowdIndex >= 0)
                Steer(slot, deltaTime);
        });
        // A frame without time skips the step, but the positions are still copied below.
        if (deltaTime > 0.0f)
            crowd->update(deltaTime, nullptr);
        agents.ForEach([&](PoolHandle, AgentSlot& slot) {
            if (slot.crowdIndex < 0)
                return;
            slot.position = ToVec(crowd->getAgent(slot.crowdIndex)->npos);
            Transform& transform = slot.owner->GetTransform();
            // An agent that did not move leaves its Transform untouched.
            if (transform.Position() != slot.position)
                transform.SetPosition(slot.position);
        });
    }
};

NavigationWorld::NavigationWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
NavigationWorld::~NavigationWorld() = default;

NavigationWorld& NavigationWorld::Get() {
    return Get(Engine::Current());
}

NavigationWorld& NavigationWorld::Get(Engine& engine) {
    // The world is created the first time an engine is asked for it.
    if (NavigationWorld* world = engine.GetService<NavigationWorld>())
        return *world;
    return engine.AddService<NavigationWorld>(engine);
}

int NavigationWorld::GetAreaFromName(std::string_view name) const {
    for (int area = 0; area < kNavAreaCount; ++area) {
        // Unnamed areas never match. When two areas share a name, the lower index wins.
        if (!impl_->areaNames[area].empty() && impl_->areaNames[area] == name)
            return area;
    }
    return -1;
}

const std::string& NavigationWorld::AreaName(int area) const {
    // Gives an index out of range something that outlives the call to refer to.
    static const std::string none;
    return area >= 0 && area < kNavAreaCount ? impl_->areaNames[area] : none;
}

void NavigationWorld::SetAreaName(int area, std::string name) {
    // Names serve only to look up an index and the mesh stores indices, so no rebuild is needed.
    // An index out of range is ignored.
    if (area >= 0 && area < kNavAreaCount)
        impl_->areaNames[area] = std::move(name);
}

const NavMeshBuildSettings& NavigationWorld::BuildSettings() const {
    return impl_->buildSettings;
}

void NavigationWorld::SetBuildSettings(const NavMeshBuildSettings& settings) {
    impl_->buildSettings = settings;
    // The new settings take effect at the end of the frame, or with the first build if there has
    // been none.
    impl_->dirty = true;
}

void NavigationWorld::Bake() {
    // Builds at once, whether or not anything is dirty, and counts as the first build that
    // EndFrame waits for.
    impl_->Rebuild();
}

void NavigationWorld::MarkDirty() {
    // Several changes in one frame only set the flag again, so they share a single rebuild.
    impl_->dirty = true;
}

bool NavigationWorld::HasMesh() const {
    return impl_->mesh != nullptr;
}

uint64_t NavigationWorld::BuildCount() const {
    // Also counts builds that left no mesh.
    return impl_->buildCount;
}

bool NavigationWorld::SamplePosition(glm::vec3 point, float maxDistance, int areaMask, NavMeshHit& hit) {
    hit = NavMeshHit{};
    impl_->EnsureBuilt();
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!impl_->query || !(maxDistance > 0.0f))
        return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    glm::vec3 nearest;
    const dtPolyRef ref = impl_->NearestPoly(point, extents, impl_->FilterOf(areaMask), nearest);
    if (!ref)
        return false;
    const float distance = glm::distance(point, nearest);
    // Detour searches a box, so its corners lie beyond maxDistance: with a limit of 1, a point 0.9
    // away on both x and z is inside the box but about 1.27 away, and is dropped here.
    if (distance > maxDistance)
        return false;
    // The normal is always straight up and does not follow the slope.
    hit = {nearest, glm::vec3(0, 1, 0), distance, impl_->AreaBit(ref), true};
    return true;
}

bool NavigationWorld::FindClosestEdge(glm::vec3 point, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    impl_->EnsureBuilt();
    if (!impl_->query)
        return false;
    const dtQueryFilter filter = impl_->FilterOf(areaMask);
    glm::vec3 start;
    const dtPolyRef ref = impl_->NearestPoly(point, kPlacementHalfExtents, filter, start);
    if (!ref)
        return false;
    // The build makes a single tile, so tile 0 is the whole mesh. The cast picks Detour's public
    // const getTile, as the non-const overload is private.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*impl_->mesh).getTile(0);
    // The diagonal of the mesh's bounds is at least as long as any distance on it, so the search
    // radius does not cut off an edge.
    const float reach = glm::distance(ToVec(tile->header->bmin), ToVec(tile->header->bmax));
    float distance = 0.0f;
    float position[3], normal[3];
    if (dtStatusFailed(
            impl_->query->findDistanceToWall(ref, &start.x, reach, &filter, &distance, position, normal))) {
        return false;
    }
    // The mask is that of the polygon under the starting point; distance is measured from the
    // point on the mesh, not from the one passed in.
    hit = {ToVec(position), ToVec(normal), distance, impl_->AreaBit(ref), true};
    return true;
}

bool NavigationWorld::CalculatePath(glm::vec3 start, glm::vec3 end, int areaMask,
                                    std::vector<glm::vec3>& corners) {
    // Cleared before the checks, so a false result does not leave the corners of an earlier path
    // behind.
    corners.clear();
    impl_->EnsureBuilt();
    if (!impl_->query)
        return false;
    const dtQueryFilter filter = impl_->FilterOf(areaMask);
    glm::vec3 from, to;
    const dtPolyRef startRef = impl_->NearestPoly(start, kPlacementHalfExtents, filter, from);
    const dtPolyRef endRef = impl_->NearestPoly(end, kPlacementHalfExtents, filter, to);
    if (!startRef || !endRef)
        return false;
    std::array<dtPolyRef, kMaxStraightPath> polys{};
    int polyCount = 0;
    if (dtStatusFailed(impl_->query->findPath(startRef, endRef, &from.x, &to.x, &filter, polys.data(),
                                              &polyCount, kMaxStraightPath)) ||
        polyCount == 0) {
        return false;
    }
    // A partial path ends on the reachable polygon nearest the goal; walk to its closest point.
    if (polys[polyCount - 1] != endRef)
        impl_->query->closestPointOnPoly(polys[polyCount - 1], &end.x, &to.x, nullptr);
    float points[kMaxStraightPath * 3];
    int count = 0;
    // The polygons only form a channel; this pulls the shortest line through it, and those points
    // are the corners.
    if (dtStatusFailed(impl_->query->findStraightPath(&from.x, &to.x, polys.data(), polyCount, points,
                                                      nullptr, nullptr, &count, kMaxStraightPath))) {
        return false;
    }
    corners.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        corners.push_back(ToVec(&points[i * 3]));
    return !corners.empty();
}

NavMeshTriangulation NavigationWorld::CalculateTriangulation() {
    impl_->EnsureBuilt();
    NavMeshTriangulation result;
    if (!impl_->mesh)
        return result;
    const dtNavMesh& mesh = *impl_->mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header)
            continue;
        // Polygon corners are shared by the tile's polygons; detail points belong to one polygon each.
        const auto tileBase = static_cast<int32_t>(result.vertices.size());
        for (int v = 0; v < tile->header->vertCount; ++v)
            result.vertices.push_back(ToVec(&tile->verts[v * 3]));
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // These polygons are links between places, not ground, and have no surface to
            // triangulate.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
                continue;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            // Taken before this polygon's detail points are appended, so it is the index of the
            // first of them.
            const auto detailBase = static_cast<int32_t>(result.vertices.size());
            for (unsigned v = 0; v < detail.vertCount; ++v) {
                result.vertices.push_back(ToVec(&tile->detailVerts[(detail.vertBase + v) * 3]));
            }
            for (unsigned d = 0; d < detail.triCount; ++d) {
                // Each detail triangle takes four bytes: three corner numbers and one of edge
                // flags, hence the step of 4.
                const unsigned char* tri = &tile->detailTris[(detail.triBase + d) * 4];
                for (int k = 0; k < 3; ++k) {
                    // Corner numbers below vertCount are the polygon's own corners, the rest its
                    // detail points. For a polygon of 4 corners, number 2 is tileBase +
                    // poly.verts[2] and number 5 is detailBase + 1.
                    result.indices.push_back(tri[k] < poly.vertCount
                                                 ? tileBase + poly.verts[tri[k]]
                                                 : detailBase + (tri[k] - poly.vertCount));
                }
                result.areas.push_back(poly.getArea());
            }
        }
    }
    return result;
}

void NavigationWorld::EndFrame(float deltaTime) {
    impl_->Update(deltaTime);
}

void NavigationWorld::AddSource(NavMeshSource& source) {
    const uint64_t version = source.GetTransform().Version();
    // The source is not owned, so it has to be taken out again through RemoveSource before it is
    // destroyed. Equal versions keep it from counting as moved; the dirty flag brings it into the
    // mesh.
    impl_->sources.push_back({&source, version, version});
    impl_->dirty = true;
}

void NavigationWorld::RemoveSource(NavMeshSource& source) {
    std::erase_if(impl_->sources, [&](const auto& entry) { return entry.source == &source; });
    impl_->dirty = true;
}

PoolHandle NavigationWorld::AddAgent(NavAgent& agent) {
    const PoolHandle handle = impl_->agents.Add();
    AgentSlot& slot = *impl_->agents.Find(handle);
    // Set before Place, which reads the owner's radius, mask and Transform, and may rebuild the
    // crowd over all slots, this one included.
    slot.owner = &agent;
    slot.position = agent.GetTransform().Position();
    // Registering an agent does not build a mesh; without a crowd it is placed by the first build
    // or by a later call that needs it on the mesh.
    if (impl_->crowd)
        impl_->Place(slot, slot.position);
    return handle;
}

void NavigationWorld::RemoveAgent(PoolHandle handle) {
    const AgentSlot* slot = impl_->agents.Find(handle);
    if (!slot)
        return;
    // The crowd's entry goes first, as its index is lost with the slot.
    if (impl_->crowd && slot->crowdIndex >= 0)
        impl_->crowd->removeAgent(slot->crowdIndex);
    impl_->agents.Remove(handle);
}

void NavigationWorld::AgentSettingsChanged(PoolHandle handle) {
    // Speeds, distances and areas reach the crowd with the next step; a wider agent needs a crowd built for
    // it.
    const AgentSlot* slot = impl_->agents.Find(handle);
    // A narrower agent still fits the crowd, so only growth beyond its radius rebuilds it.
    if (slot && impl_->crowd && slot->owner->Radius() > impl_->crowdRadius)
        impl_->RecreateCrowd();
}

bool NavigationWorld::SetAgentDestination(PoolHandle handle, glm::vec3 destination) {
    AgentSlot* slot = impl_->Placed(handle);
    if (!slot)
        return false;
    const dtCrowdAgent& agent = *impl_->crowd->getAgent(slot->crowdIndex);
    // Asking again for the same place keeps the path already planned (states ask every frame).
    const bool same = slot->hasDestination && glm::distance(slot->destination, destination) < 1e-3f;
    // A request that failed or was dropped does not count as planned, so the same place is then
    // asked for again.
    if (same && !slot->arrived && agent.targetState != DT_CROWDAGENT_TARGET_NONE &&
        agent.targetState != DT_CROWDAGENT_TARGET_FAILED) {
        return true;
    }
    // An arrived agent answers true without moving unless others have pushed it away.
    if (same && slot->arrived && !impl_->PushedOff(*slot))
        return true;
    const glm::vec3 previous = slot->destination;
    const bool hadDestination = slot->hasDestination;
    slot->destination = destination;
    slot->hasDestination = true;
    slot->arrived = false;
    if (impl_->RequestTarget(*slot))
        return true;
    // Puts the earlier destination back, so AgentDestination does not report a place that was
    // refused.
    slot->destination = previous;
    slot->hasDestination = hadDestination;
    return false;
}

glm::vec3 NavigationWorld::AgentDestination(PoolHandle handle) const {
    const AgentSlot* slot = impl_->agents.Find(handle);
    if (!slot)
        return glm::vec3(0.0f);
    // Without a destination the agent's last known position is the answer.
    return slot->hasDestination ? slot->destination : slot->position;
}

void NavigationWorld::ResetAgentPath(PoolHandle handle) {
    AgentSlot* slot = impl_->agents.Find(handle);
    if (!slot)
        return;
    // The stopped flag is left as it is: clearing the path does not release a stopped agent.
    slot->hasDestination = false;
    slot->arrived = false;
    slot->approaching = false;
    if (impl_->crowd && slot->crowdIndex >= 0)
        impl_->crowd->resetMoveTarget(slot->crowdIndex);
}

bool NavigationWorld::AgentIsStopped(PoolHandle handle) const {
    const AgentSlot* slot = impl_->agents.Find(handle);
    return slot && slot->stopped;
}

void NavigationWorld::SetAgentStopped(PoolHandle handle, bool stopped) {
    AgentSlot* slot = impl_->agents.Find(handle);
    if (!slot || slot->stopped == stopped)
        return;
    // Recorded even while the agent is off the mesh.
    slot->stopped = stopped;
    if (!impl_->crowd || slot->crowdIndex < 0)
        return;
    if (stopped) {
        slot->approaching = false;
        // The crowd drops its target, but the slot keeps the destination, and releasing the agent
        // plans a path to it again.
        impl_->crowd->resetMoveTarget(slot->crowdIndex);
    } else if (slot->hasDestination && !slot->arrived) {
        impl_->RequestTarget(*slot);
    }
}

bool NavigationWorld::WarpAgent(PoolHandle handle, glm::vec3 position) {
    AgentSlot* slot = impl_->agents.Find(handle);
    if (!slot)
        return false;
    impl_->EnsureBuilt();
    glm::vec3 onMesh;
    // A failed warp leaves the agent where it was.
    if (!impl_->crowd ||
        !impl_->NearestPoly(position, kPlacementHalfExtents, *impl_->crowd->getFilter(0), onMesh)) {
        return false;
    }
    // Cleared before Place, which would otherwise send the agent off to the old destination from
    // its new position.
    slot->hasDestination = false;
    slot->arrived = false;
    slot->approaching = false;
    return impl_->Place(*slot, onMesh);
}

bool NavigationWorld::AgentIsOnNavMesh(PoolHandle handle) {
    // More than a look: it may build the first mesh and try to put the agent on it.
    return impl_->Placed(handle) != nullptr;
}

bool NavigationWorld::AgentPathPending(PoolHandle handle) const {
    const AgentSlot* slot = impl_->agents.Find(handle);
    const dtCrowdAgent* agent = slot ? impl_->CrowdAgent(*slot) : nullptr;
    return agent && slot->hasDestination && !slot->arrived && Impl::TargetPending(*agent);
}

bool NavigationWorld::AgentHasPath(PoolHandle handle) const {
    const AgentSlot* slot = impl_->agents.Find(handle);
    const dtCrowdAgent* agent = slot ? impl_->CrowdAgent(*slot) : nullptr;
    if (!agent || !slot->hasDestination)
        return false;
    // An approaching agent is moved by velocity and an arrived one has no target, so the crowd's
    // state alone would deny a path in both cases.
    return slot->arrived || slot->approaching || agent->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavigationWorld::AgentRemainingDistance(PoolHandle handle) const {
    const AgentSlot* slot = impl_->agents.Find(handle);
    const dtCrowdAgent* agent = slot ? impl_->CrowdAgent(*slot) : nullptr;
    if (!agent || !slot->hasDestination)
        return 0.0f;
    if (slot->arrived || slot->approaching) {
        const glm::vec3 goal = slot->approaching ? slot->goal : slot->destination;
        // Flat distance as in Steer: from (0,2,0) to (3,0,4) it is 5.
        return glm::length(glm::vec2(goal.x - slot->position.x, goal.z - slot->position.z));
    }
    // Infinity, not 0, so a caller that waits for a small distance does not take a path still
    // being planned for an arrival.
    if (agent->targetState != DT_CROWDAGENT_TARGET_VALID)
        return std::numeric_limits<float>::infinity();
    const float visible = Impl::VisibleRemaining(*agent);
    // The corners at hand are cheaper, so the full path is laid out only when they do not reach
    // the goal.
    return visible >= 0.0f ? visible : impl_->FullRemaining(*agent);
}

glm::vec3 NavigationWorld::AgentVelocity(PoolHandle handle) const {
    const AgentSlot* slot = impl_->agents.Find(handle);
    const dtCrowdAgent* agent = slot ? impl_->CrowdAgent(*slot) : nullptr;
    return agent ? ToVec(agent->vel) : glm::vec3(0.0f);
}

}  // namespace platform
