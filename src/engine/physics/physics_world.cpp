#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/world_state.hpp"

namespace eng {

using physics_internal::BodyRecord;
using physics_internal::FixtureSlot;
using physics_internal::kMetresPerUnit;
using physics_internal::PendingContact;
using physics_internal::ToMetres;
using physics_internal::ToUnits;

namespace physics_internal {

WorldState::WorldState() : recorder(matrix), world(ToMetres(PhysicsWorld::kDefaultGravity)) {
  matrix.fill(kAllLayers);
  world.SetContactListener(&recorder);
  world.SetContactFilter(&recorder);
}

}  // namespace physics_internal

namespace {

// Smallest circle radius or box half-size handed to Box2D (metres): a shape scaled to nothing
// by a tween stays a valid shape.
constexpr float kMinShapeSize = 0.001f;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

struct Pose {
  Vec2 position;
  float rotation = 0.0f;
  Vec2 scale{1.0f, 1.0f};
  bool Finite() const { return eng::Finite(position) && std::isfinite(rotation) && eng::Finite(scale); }
};

// World poses of nodes, reusing the parent's matrix while consecutive nodes share a parent (all
// bubbles of a board do), so a pass over every body costs little more than a loop.
class PoseReader {
 public:
  Pose Of(const Node& node) {
    const Node* parent = node.Parent();
    if (!m_valid || parent != m_parent) {
      m_valid = true;
      m_parent = parent;
      m_matrix = parent ? parent->WorldMatrix() : Affine{};
      m_rotation = parent ? parent->Rotation() : 0.0f;
      m_scale = parent ? parent->LossyScale() : Vec2{1.0f, 1.0f};
    }
    const Vec2 local = node.LocalScale();
    return {m_matrix.Apply(node.LocalPosition()),
            m_rotation + node.LocalRotation(),
            {m_scale.x * local.x, m_scale.y * local.y}};
  }

 private:
  bool m_valid = false;
  const Node* m_parent = nullptr;
  Affine m_matrix;
  float m_rotation = 0.0f;
  Vec2 m_scale{1.0f, 1.0f};
};

float ClampSize(float metres) {
  return std::isfinite(metres) && metres > kMinShapeSize ? metres : kMinShapeSize;
}

// Writes the collider's shape, scaled like its node, into a Box2D shape of the matching kind.
void ShapeInto(const ColliderShape& shape, Vec2 scale, b2Shape& target) {
  Vec2 center{shape.center.x * scale.x, shape.center.y * scale.y};
  if (!Finite(center)) center = {};
  if (shape.kind == ColliderShape::Kind::Circle) {
    auto& circle = static_cast<b2CircleShape&>(target);
    circle.m_p = ToMetres(center);
    circle.m_radius = ClampSize(std::fabs(shape.radius) * std::max(std::fabs(scale.x), std::fabs(scale.y)) *
                                kMetresPerUnit);
  } else {
    // Box2D keeps a thin skin around polygons; take it off the size so the surface is where asked.
    const auto half = [](float size, float s) {
      return ClampSize(std::fabs(size * s) * kMetresPerUnit - b2_polygonRadius);
    };
    static_cast<b2PolygonShape&>(target).SetAsBox(half(shape.halfSize.x, scale.x),
                                                  half(shape.halfSize.y, scale.y), ToMetres(center), 0.0f);
  }
}

float NonNegative(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

b2BodyType ToBox2D(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

FixtureSlot* SlotOf(BodyRecord& record, const Collider& collider) {
  for (FixtureSlot& slot : record.fixtures)
    if (slot.collider == &collider) return &slot;
  return nullptr;
}

// Box2D derives mass from the shapes; ours is set on the body. Keep the shapes' centre of mass
// and scale their inertia to the chosen mass. Box2D resets the mass whenever shapes or the body
// type change, so this runs after each such change.
void ApplyMass(BodyRecord& record) {
  if (!record.rigidBody || record.body->GetType() != b2_dynamicBody) return;
  record.body->ResetMassData();
  b2MassData data;
  record.body->GetMassData(&data);
  const float mass = record.rigidBody->Mass();
  data.I = data.mass > 0.0f ? data.I * (mass / data.mass) : 0.0f;
  data.mass = mass;
  record.body->SetMassData(&data);
}

// Moving a body's shapes outside a step: SetTransform refreshes their broad-phase boxes.
void RefreshProxies(b2Body& body) { body.SetTransform(body.GetPosition(), body.GetAngle()); }

bool NodeDying(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent())
    if (n->IsDestroyed()) return true;
  return false;
}

// Still in the simulation and not on its way out: worth telling about a contact.
bool InPlay(const Collider& collider) {
  return !collider.IsDestroyed() && collider.IsActiveAndEnabled() && !NodeDying(collider.GetNode());
}

}  // namespace

// --- the world's own life

PhysicsWorld::PhysicsWorld() : m_state(std::make_unique<physics_internal::WorldState>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave before the engine drops its systems; any still here forget us.
  for (auto& record : m_state->records) {
    if (record->rigidBody) {
      record->rigidBody->m_world = nullptr;
      record->rigidBody->m_record = nullptr;
    }
    for (FixtureSlot& slot : record->fixtures) {
      slot.collider->m_world = nullptr;
      slot.collider->m_record = nullptr;
    }
  }
  m_state->world.SetContactListener(nullptr);
}

void PhysicsWorld::Step(Engine& engine, Phase phase) {
  physics_internal::WorldState& state = *m_state;
  if (phase != Phase::Physics) {
    state.stale = true;  // game code may have moved things since the last look
    return;
  }
  SyncTransforms();
  const float dt = engine.DeltaTime();
  if (dt > 0.0f && std::isfinite(dt)) {
    state.world.Step(dt, kVelocityIterations, kPositionIterations);
    WriteBack();
  }
  Deliver();
  state.stale = true;
}

void PhysicsWorld::OnSceneUnload() { m_state->recorder.queue.clear(); }

Vec2 PhysicsWorld::Gravity() const { return ToUnits(m_state->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
  if (!Finite(gravity)) {
    Log::Warning("physics: ignoring a gravity that is not a number");
    return;
  }
  m_state->world.SetGravity(ToMetres(gravity));
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  if (!IsValidLayer(layerA) || !IsValidLayer(layerB)) {
    Log::Warning("physics: layers are 0..31; ignoring the pair " + std::to_string(layerA) + ", " +
                 std::to_string(layerB));
    return;
  }
  auto& matrix = m_state->matrix;
  const auto a = static_cast<std::size_t>(layerA);
  const auto b = static_cast<std::size_t>(layerB);
  if (collide) {
    matrix[a] |= LayerBit(layerB);
    matrix[b] |= LayerBit(layerA);
  } else {
    matrix[a] &= ~LayerBit(layerB);
    matrix[b] &= ~LayerBit(layerA);
  }
  for (auto& record : m_state->records)
    for (FixtureSlot& slot : record->fixtures) slot.fixture->Refilter();
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  if (!IsValidLayer(layerA) || !IsValidLayer(layerB)) return false;
  return (m_state->matrix[static_cast<std::size_t>(layerA)] & LayerBit(layerB)) != 0;
}

// --- keeping bodies and nodes in step

void PhysicsWorld::SyncTransforms() {
  physics_internal::WorldState& state = *m_state;
  PoseReader poses;
  for (auto& owned : state.records) {
    BodyRecord& record = *owned;
    const Node& node = *record.node;
    if (node.Layer() != record.layer) {
      record.layer = node.Layer();
      for (FixtureSlot& slot : record.fixtures) slot.fixture->Refilter();
    }
    const Pose pose = poses.Of(node);
    if (!pose.Finite()) {
      if (!record.warnedBadPose)
        Log::Error("physics: " + node.Name() + " has a position that is not a number");
      record.warnedBadPose = true;
      continue;
    }
    record.warnedBadPose = false;
    b2Body& body = *record.body;
    if (pose.scale != record.nodeScale) {
      record.nodeScale = pose.scale;
      for (FixtureSlot& slot : record.fixtures)
        ShapeInto(slot.collider->Shape(), pose.scale, *slot.fixture->GetShape());
      ApplyMass(record);
      RefreshProxies(body);
    }
    if (pose.position != record.nodePosition || pose.rotation != record.nodeRotation) {
      record.nodePosition = pose.position;
      record.nodeRotation = pose.rotation;
      body.SetTransform(ToMetres(pose.position), pose.rotation * kDegToRad);
      record.bodyPosition = body.GetPosition();
      record.bodyAngle = body.GetAngle();
      if (body.GetType() != b2_staticBody) body.SetAwake(true);
    }
  }
  state.stale = false;
}

void PhysicsWorld::WriteBack() {
  for (auto& owned : m_state->records) {
    BodyRecord& record = *owned;
    const b2Body& body = *record.body;
    if (body.GetType() == b2_staticBody || !body.IsEnabled() || !body.IsAwake()) continue;
    const b2Vec2 position = body.GetPosition();
    const float angle = body.GetAngle();
    const bool moved = position.x != record.bodyPosition.x || position.y != record.bodyPosition.y;
    const bool turned = angle != record.bodyAngle;
    if (!moved && !turned) continue;
    Node& node = *record.node;
    if (moved) node.SetPosition(ToUnits(position));
    if (turned) node.SetRotation(angle * kRadToDeg);
    record.bodyPosition = position;
    record.bodyAngle = angle;
    // Remember the node as it now reads, rounding included, so the next pass sees no game move.
    const Pose pose = PoseReader().Of(node);
    record.nodePosition = pose.position;
    record.nodeRotation = pose.rotation;
  }
}

void PhysicsWorld::Deliver() {
  physics_internal::WorldState& state = *m_state;
  // Listeners may switch colliders off, which reports more contacts: those wait for the next step.
  state.delivering.clear();
  state.delivering.swap(state.recorder.queue);
  for (const PendingContact& contact : state.delivering) {
    Collider* a = contact.a.Get();
    Collider* b = contact.b.Get();
    if (!a || !b) continue;
    DeliverTo(contact, *a, *b, true);
    DeliverTo(contact, *b, *a, false);
  }
}

void PhysicsWorld::DeliverTo(const PendingContact& contact, Collider& self, Collider& other, bool isA) {
  using Kind = PendingContact::Kind;
  // Both sides must still be in play: a collider that left ends its contacts without a word, so
  // nobody hears an exit whose enter was never delivered.
  const auto stillWanted = [&] { return InPlay(self) && InPlay(other); };
  if (!stillWanted()) return;

  Collision collision;
  collision.collider = &self;
  collision.other = &other;
  collision.contactCount = contact.contactCount;
  collision.contacts = contact.contacts;
  // Recorded normals point from a to b; each side is told the one pointing at itself.
  if (isA)
    for (ContactPoint& point : collision.contacts) point.normal = -point.normal;
  collision.relativeVelocity = isA ? contact.relativeVelocity : -contact.relativeVelocity;

  Node& node = self.GetNode();
  const std::size_t count = node.ComponentCount();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = node.ComponentAt(i);
    if (!component->IsActiveAndEnabled()) continue;
    auto* listener = dynamic_cast<CollisionListener*>(component);
    if (!listener) continue;
    switch (contact.kind) {
      case Kind::CollisionEnter:
        listener->OnCollisionEnter(collision);
        break;
      case Kind::CollisionExit:
        listener->OnCollisionExit(collision);
        break;
      case Kind::TriggerEnter:
        listener->OnTriggerEnter(other);
        break;
      case Kind::TriggerExit:
        listener->OnTriggerExit(other);
        break;
    }
    if (!stillWanted()) return;
  }
}

// --- records: one Box2D body per node with physics on it

BodyRecord& PhysicsWorld::Acquire(Node& node) {
  physics_internal::WorldState& state = *m_state;
  if (auto it = state.byNode.find(&node); it != state.byNode.end()) return *it->second;
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord& record = *owned;
  record.node = &node;
  record.layer = node.Layer();
  const Pose pose = PoseReader().Of(node);
  b2BodyDef def;
  def.type = b2_staticBody;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
  if (pose.Finite()) {
    record.nodePosition = pose.position;
    record.nodeRotation = pose.rotation;
    record.nodeScale = pose.scale;
    def.position = ToMetres(pose.position);
    def.angle = pose.rotation * kDegToRad;
  }
  record.body = state.world.CreateBody(&def);
  record.bodyPosition = record.body->GetPosition();
  record.bodyAngle = record.body->GetAngle();
  state.byNode.emplace(&node, &record);
  state.records.push_back(std::move(owned));
  return record;
}

void PhysicsWorld::ReleaseIfUnused(BodyRecord& record) {
  if (record.rigidBody || !record.fixtures.empty()) return;
  physics_internal::WorldState& state = *m_state;
  state.world.DestroyBody(record.body);
  state.byNode.erase(record.node);
  std::erase_if(state.records, [&](const auto& owned) { return owned.get() == &record; });
}

// --- colliders

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.m_record) return;
  BodyRecord& record = Acquire(collider.GetNode());
  b2CircleShape circle;
  b2PolygonShape box;
  const ColliderShape shape = collider.Shape();
  b2Shape& target =
      shape.kind == ColliderShape::Kind::Circle ? static_cast<b2Shape&>(circle) : static_cast<b2Shape&>(box);
  ShapeInto(shape, record.nodeScale, target);

  b2FixtureDef def;
  def.shape = &target;
  def.density = collider.IsTrigger() ? 0.0f : 1.0f;  // triggers add no mass
  def.friction = NonNegative(collider.Friction());
  def.restitution = NonNegative(collider.Bounciness());
  def.isSensor = collider.IsTrigger();
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
  record.fixtures.push_back({&collider, record.body->CreateFixture(&def), m_state->nextSequence++});
  collider.m_world = this;
  collider.m_record = &record;
  ApplyMass(record);
  m_state->stale = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  BodyRecord* record = collider.m_record;
  if (!record) return;
  if (FixtureSlot* slot = SlotOf(*record, collider)) {
    record->body->DestroyFixture(slot->fixture);
    std::erase_if(record->fixtures, [&](const FixtureSlot& s) { return s.collider == &collider; });
  }
  collider.m_world = nullptr;
  collider.m_record = nullptr;
  ApplyMass(*record);
  ReleaseIfUnused(*record);
}

void PhysicsWorld::UpdateColliderShape(Collider& collider) {
  BodyRecord* record = collider.m_record;
  FixtureSlot* slot = record ? SlotOf(*record, collider) : nullptr;
  if (!slot) return;
  // Reshaping in place keeps the contacts (rebuilding the fixture would end and restart them).
  ShapeInto(collider.Shape(), record->nodeScale, *slot->fixture->GetShape());
  ApplyMass(*record);
  RefreshProxies(*record->body);
}

void PhysicsWorld::UpdateColliderMaterial(Collider& collider) {
  BodyRecord* record = collider.m_record;
  FixtureSlot* slot = record ? SlotOf(*record, collider) : nullptr;
  if (!slot) return;
  b2Fixture& fixture = *slot->fixture;
  fixture.SetFriction(NonNegative(collider.Friction()));
  fixture.SetRestitution(NonNegative(collider.Bounciness()));
  fixture.SetSensor(collider.IsTrigger());
  fixture.SetDensity(collider.IsTrigger() ? 0.0f : 1.0f);
  // Contacts mix the two materials when they start; re-mix the running ones.
  for (b2ContactEdge* edge = record->body->GetContactList(); edge; edge = edge->next) {
    edge->contact->ResetFriction();
    edge->contact->ResetRestitution();
  }
  ApplyMass(*record);
}

// --- rigid bodies

void PhysicsWorld::AddBody(RigidBody& body) {
  if (body.m_record) return;
  BodyRecord& record = Acquire(body.GetNode());
  if (record.rigidBody) {
    Log::Warning("physics: " + body.GetNode().Name() + " already has a RigidBody; ignoring another");
    ReleaseIfUnused(record);
    return;
  }
  record.rigidBody = &body;
  body.m_world = this;
  body.m_record = &record;
  UpdateBody(body);
  record.body->SetLinearVelocity(ToMetres(body.m_velocity));
  record.body->SetAngularVelocity(body.m_angularVelocity * kDegToRad);
  m_state->stale = true;
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  BodyRecord* record = body.m_record;
  if (!record) return;
  b2Body& b2 = *record->body;
  body.m_velocity = ToUnits(b2.GetLinearVelocity());
  body.m_angularVelocity = b2.GetAngularVelocity() * kRadToDeg;
  body.m_world = nullptr;
  body.m_record = nullptr;
  record->rigidBody = nullptr;
  if (!record->fixtures.empty()) {
    // The colliders stay, as a static shape where the body stopped.
    b2.SetEnabled(true);
    b2.SetBullet(false);
    b2.SetFixedRotation(false);
    b2.SetGravityScale(1.0f);
    b2.SetType(b2_staticBody);
  }
  ReleaseIfUnused(*record);
}

void PhysicsWorld::UpdateBody(RigidBody& body) {
  BodyRecord* record = body.m_record;
  if (!record) return;
  b2Body& b2 = *record->body;
  const b2BodyType type = ToBox2D(body.Type());
  if (b2.GetType() != type) b2.SetType(type);
  b2.SetGravityScale(body.GravityScale());
  b2.SetBullet(body.IsBullet());
  b2.SetFixedRotation(body.FreezeRotation());
  if (b2.IsEnabled() != body.Simulated()) b2.SetEnabled(body.Simulated());
  ApplyMass(*record);
  if (type != b2_staticBody) b2.SetAwake(true);
}

Vec2 PhysicsWorld::BodyVelocity(const RigidBody& body) const {
  return ToUnits(body.m_record->body->GetLinearVelocity());
}

float PhysicsWorld::BodyAngularVelocity(const RigidBody& body) const {
  return body.m_record->body->GetAngularVelocity() * kRadToDeg;
}

void PhysicsWorld::SetBodyVelocity(RigidBody& body, Vec2 velocity) {
  body.m_record->body->SetLinearVelocity(ToMetres(velocity));
}

void PhysicsWorld::SetBodyAngularVelocity(RigidBody& body, float degreesPerSecond) {
  body.m_record->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void PhysicsWorld::ApplyForce(RigidBody& body, Vec2 force, bool impulse) {
  b2Body& b2 = *body.m_record->body;
  if (impulse)
    b2.ApplyLinearImpulseToCenter(ToMetres(force), true);
  else
    b2.ApplyForceToCenter(ToMetres(force), true);
}

}  // namespace eng
