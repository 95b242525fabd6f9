/*
 * Sorts each solver group's contact manifolds and joints by stable ids, then lets Bullet's own
 * solver do the work. Manifolds are compared through a small key built afresh at each comparison,
 * joints through the record behind their user pointer, so both must be set before a solve.
 */
#include "engine/physics/detail/SolveOrder.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/physics/Joint.h"
#include "engine/physics/detail/Convert.h"

namespace engine::physics_detail {

namespace {

struct ManifoldKey {
  ObjectId a, b;
  int partA, partB;
};

ManifoldKey KeyOf(const btPersistentManifold& m) {
  ManifoldKey k{RecOf(*m.getBody0()).id, RecOf(*m.getBody1()).id, -1, -1};
  // Without points there is no part to read, so both parts stay -1.
  if (m.getNumContacts() > 0) {
    k.partA = m.getContactPoint(0).m_index0;
    k.partB = m.getContactPoint(0).m_index1;
  }
  // Bullet may name the two objects either way round. Parts swap along with their ids: ids 7, 3
  // with parts 0, 2 become 3, 7 with parts 2, 0.
  if (k.b < k.a) {
    std::swap(k.a, k.b);
    std::swap(k.partA, k.partB);
  }
  return k;
}

}  // namespace

bool ManifoldBefore(const btPersistentManifold* a, const btPersistentManifold* b) {
  const ManifoldKey x = KeyOf(*a), y = KeyOf(*b);
  return std::tie(x.a, x.b, x.partA, x.partB) < std::tie(y.a, y.b, y.partA, y.partB);
}

bool JointBefore(const btTypedConstraint* a, const btTypedConstraint* b) {
  const auto id = [](const btTypedConstraint* c) {
    // The cast is needed only because Bullet's getter is not const.
    return static_cast<const JointRec*>(const_cast<btTypedConstraint*>(c)->getUserConstraintPtr())->joint->Id();
  };
  return id(a) < id(b);
}

btScalar OrderedSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                   int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                   const btContactSolverInfo& info, btIDebugDraw* debugDrawer, btDispatcher* dispatcher) {
  // Both arrays are the island pass's own scratch lists, free to reorder.
  std::sort(manifolds, manifolds + numManifolds, ManifoldBefore);
  std::sort(constraints, constraints + numConstraints, JointBefore);
  return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                         numConstraints, info, debugDrawer, dispatcher);
}

}  // namespace engine::physics_detail
