/*
 * Builds grooming desks, a player and animals directly in a test world. CreateDesk wires one
 * machine to its input and output zones and returns raw pointers into the world, good only while
 * those objects live. Animals enter in three ways: LoadOntoPlayer fills the player's carried
 * stack, PutOnInputPile adds to the machine's convertedMaterials list, and AnimalOnTable does the
 * same, then runs the world until the machine has emptied that list. The player must exist before
 * LoadOntoPlayer is called, and the desk before either pile helper.
 */
#include "tests/support/station_fixtures.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/kinematic_body.h"
#include "engine/render/animator.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/slider.h"
#include "salon/economy/buy_place.h"
#include "salon/economy/place_after_bought.h"
#include "salon/i_animal.h"
#include "salon/level/camera_controller.h"
#include "salon/player/player_movement.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/stack/stack_system.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/custom_machine.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/stations/nail_trimming_machines.h"
#include "salon/stations/washing_machine.h"
#include "salon/tag_manager.h"
#include "tests/support/salon_fixtures.h"

namespace salon_test {

using engine::SceneObject;
using engine::Vector3;
using engine::World;

// The levels skip 3, so a desk's level is not its place in the enum: Nails is enumerator 3 but
// gives 4, and Ribbon is 4 but gives 5. Do not replace the switch with a cast.
int DeskLevel(DeskKind kind) {
  switch (kind) {
    case DeskKind::Haircut:
      return 0;
    case DeskKind::Washing:
      return 1;
    case DeskKind::Drying:
      return 2;
    case DeskKind::Nails:
      return 4;
    case DeskKind::Ribbon:
      return 5;
  }
  // Reached only by a value that is none of the enumerators, since each of them returns above.
  return -1;
}

const char* DeskName(DeskKind kind) {
  switch (kind) {
    case DeskKind::Haircut:
      return "Haircut";
    case DeskKind::Washing:
      return "Washing";
    case DeskKind::Drying:
      return "Drying";
    case DeskKind::Nails:
      return "Nails";
    case DeskKind::Ribbon:
      return "Ribbon";
  }
  return "Desk";
}

// GoogleTest finds this overload through the argument's namespace and prints the desk's name, not
// a raw number, for a DeskKind in its messages.
void PrintTo(DeskKind kind, std::ostream* os) {
  *os << DeskName(kind);
}

// Sets the transform directly, so the player jumps to the point without walking the ground
// between.
void StationPlayer::MoveTo(const Vector3& at) const {
  object->GetTransform().SetPosition(at);
}

StationPlayer CreateStationPlayer(World& world, const Vector3& at) {
  // An existing rig is reused. One has to be there before the end of this function, where the
  // instance is dereferenced to name the player.
  if (!CameraController::instance) world.CreateObject("CameraRig").AddComponent<CameraController>();
  StationPlayer player;
  player.object = &world.CreateCopy(
      [](World& w) -> SceneObject& {
        SceneObject& root = w.CreateObject("Player");
        root.SetTag(std::string(TagManager::PLAYER_TAG));
        root.AddComponent<engine::CharacterController>(0.4f, 1.8f, Vector3(0.f, 0.9f, 0.f));
        auto& animator = w.CreateObject("Model", &root).AddComponent<engine::Animator>();
        animator.DeclareBool(std::string(TagManager::CARRYING_BOOL_ANIM));
        animator.DeclareBool(std::string(TagManager::WORKING_BOOL_ANIM));
        SceneObject& back = w.CreateObject("Back", &root);
        back.GetTransform().SetLocalPosition(Vector3(0.f, 1.f, -0.4f));
        auto& stack = root.AddComponent<PlayerStackController>();
        // The order of these pushes is the order of carrying: index i stands 0.4 * i above Back,
        // so slot 29 is 11.6 above it. LoadOntoPlayer picks a slot by this index.
        for (int i = 0; i < 30; ++i) {
          SceneObject& slot = w.CreateObject("Slot" + std::to_string(i), &back);
          slot.GetTransform().SetLocalPosition(Vector3(0.f, 0.4f * static_cast<float>(i), 0.f));
          stack.stackTransform.push_back(engine::HandleTo(&slot.GetTransform()));
        }
        auto& walk = root.AddComponent<PlayerMovement>();
        // Loops over the addresses of the three handle fields, so each gets a separate inactive
        // object that starts out hidden.
        for (auto* tool : {&walk.hairCutAleti, &walk.dryAleti, &walk.nailCutAleti}) {
          SceneObject& object = w.CreateObject("Tool", &root);
          object.SetActiveSelf(false);
          *tool = object.GetHandle();
        }
        return root;
      },
      at, engine::IdentityRotation());
  // Looked up on the object CreateCopy returned. The animator sits on the Model child, hence the
  // search through descendants.
  player.stack = player.object->Find<PlayerStackController>();
  player.movement = player.object->Find<PlayerMovement>();
  player.animator = player.object->FindInDescendants<engine::Animator>();
  // Runs on every call, so with several players the rig names the one created last.
  CameraController::instance->player = engine::HandleTo(&player.object->GetTransform());
  return player;
}

SceneObject& LoadOntoPlayer(World& world, const StationPlayer& player, int progression, AnimalType type) {
  auto& carried = player.stack->StackedMaterialList();
  // The size is read before the push, so it is the index of the first free slot: with 2 animals
  // carried, the new one goes to index 2, which is 0.8 above Back. A slot must be free, so at most
  // 29 may be carried by a player with the 30 slots built above.
  engine::Transform& slot = *player.stack->StackTransforms()[carried.size()];
  SceneObject& animal = world.CreateCopy(AnimalTemplate(progression, type), slot.Position(),
                                         engine::IdentityRotation(), &slot.Object());
  carried.push_back(animal.GetHandle());
  return animal;
}

namespace {

// Takes a world position even when there is a parent, so callers pass origin plus an offset, not
// the offset alone.
SceneObject& Marker(World& w, const char* name, SceneObject* parent, const Vector3& at) {
  SceneObject& marker = w.CreateObject(name, parent);
  marker.GetTransform().SetPosition(at);
  return marker;
}

// Zone centres stand 3 apart along x and each zone is 1.6 wide, which leaves a gap of 1.4. The
// player's capsule is 0.8 across, so it cannot touch two zones of one desk at once.
void WorkZone(SceneObject& object) {
  AddTriggerVolume(object, Vector3(1.6f, 2.f, 1.6f));
}

engine::Slider& Ring(World& w, SceneObject& root) {
  SceneObject& ring = w.CreateObject("Ring", &root);
  ring.SetActiveSelf(false);
  return ring.AddComponent<engine::Slider>();
}

engine::Animator& WorkerFigure(World& w, SceneObject& root) {
  auto& animator = w.CreateObject("WorkerFigure", &root).AddComponent<engine::Animator>();
  animator.DeclareBool(std::string(TagManager::WORKING_BOOL_ANIM));
  return animator;
}

// The root must already have its final name, because the save key is made from it:
// "HaircutMachine" gives "HaircutMachineWorker". HiredWorker hangs under the desk's root and not
// under the pad, so switching the pad off does not take the worker with it.
SceneObject& WorkerPad(World& w, SceneObject& root, const Vector3& at) {
  SceneObject& pad = Marker(w, "WorkerPad", &root, at);
  pad.AddComponent<engine::BoxCollider>(Vector3(1.5f, 0.2f, 1.5f)).SetTrigger(true);
  w.CreateObject("Price", &pad);
  w.CreateObject("Marking", &pad);
  auto& reveal = pad.AddComponent<PlaceAfterBought>();
  reveal.placeActivate = w.CreateObject("HiredWorker", &root).GetHandle();
  pad.AddComponent<BuyPlace>().saveName = root.Name() + "Worker";
  return pad;
}

}  // namespace

// The object must carry an IAnimal, as the lookup is dereferenced at once.
int Desk::Progression(const SceneObject& animal) const {
  return animal.Find<IAnimal>()->GetAnimalProgression();
}

Desk CreateDesk(World& world, DeskKind kind, const Vector3& origin, const std::string& name) {
  Desk desk;
  desk.kind = kind;
  // Set before the builder runs, because TableAt, InputAt and OutputAt add their offsets to it.
  desk.origin = origin;
  // The desk keeps the same material pointers that it gives the machine, so a test can compare an
  // animal's material with them by identity.
  desk.cageOut = engine::Material::Make("CageOut");
  for (int i = 0; i < 6; ++i)
    desk.cleanSkins.push_back(engine::Material::Make("CleanSkin" + std::to_string(i)));
  // Reuses the enumerator's number, so reordering DeskKind would change the saved progression a
  // desk works with. This is not the level: Ribbon passes 4 here but accepts level 5.
  const SaveProgression saved = static_cast<SaveProgression>(static_cast<int>(kind));
  desk.root = &world.CreateCopy([&](World& w) -> SceneObject& {
    SceneObject& root = Marker(w, "", nullptr, origin);
    // With no name given, Drying becomes "DryingMachine". Two haircut or drying desks in one world
    // need different names, or their worker pads would share one save key.
    root.SetName(name.empty() ? std::string(DeskName(kind)) + "Machine" : name);
    // This grid on the root is the output pile; the input zone gets a grid of its own further
    // down.
    auto& grid = root.AddComponent<StackSystem>();
    grid.materialDropPos =
        engine::HandleTo(&Marker(w, "OutputDropPos", &root, origin + Vector3(3.5f, 0.f, 3.f)).GetTransform());
    grid.stackData = &PileSpacing(w);
    // Must come before the switch, which looks up the root's BoxCollider to use as workerCollider.
    WorkZone(root);
    SceneObject& table = Marker(w, "Table", &root, desk.TableAt());
    desk.deskAnimator = &w.CreateObject("DeskModel", &root).AddComponent<engine::Animator>();
    desk.deskAnimator->DeclareFloat(std::string(TagManager::ANIM_SPEED_FLOAT));
    desk.deskAnimator->DeclareTrigger("upgrade");
    // Three machine classes serve the five kinds, and a flag tells the two kinds of a shared class
    // apart. Each case must set desk.machine, which is dereferenced right after the switch.
    switch (kind) {
      case DeskKind::Haircut:
      case DeskKind::Drying: {
        auto& machine = root.AddComponent<CustomMachine>();
        machine.isDryingMachine = kind == DeskKind::Drying;
        // The inner assignment records the pointer in the Desk while the machine receives a handle
        // to the same object.
        machine.circleSlider = engine::HandleTo(desk.ring = &Ring(w, root));
        machine.workerCollider = engine::HandleTo(root.Find<engine::BoxCollider>());
        machine.workerAnimation = engine::HandleTo(desk.workerAnimator = &WorkerFigure(w, root));
        machine.cageOutMaterial = desk.cageOut;
        machine.cleanMaterials = desk.cleanSkins;
        machine.aiBuyingOption =
            (desk.pad = &WorkerPad(w, root, origin + Vector3(0.f, 0.f, -3.f)))->GetHandle();
        desk.machine = &machine;
        break;
      }
      // A washing desk has no ring, worker figure or pad, so those Desk fields stay null.
      case DeskKind::Washing: {
        auto& machine = root.AddComponent<WashingMachine>();
        machine.middlePosition =
            engine::HandleTo(&Marker(w, "Middle", &root, origin + Vector3(1.f, 0.f, 2.f)).GetTransform());
        machine.toGoLastPostion =
            engine::HandleTo(&Marker(w, "End", &root, origin + Vector3(2.f, 0.f, 2.f)).GetTransform());
        // Moves the table from z 1.5 to z 2, in line with Middle and End, so the run goes straight
        // along x from 0 to 1 to 2. TableAt still answers with z 1.5 for this kind.
        table.GetTransform().SetPosition(origin + Vector3(0.f, 0.f, 2.f));
        SceneObject& spray = w.CreateObject("Bubbles", &root);
        spray.SetActiveSelf(false);
        machine.bubblesPuskurtme = spray.GetHandle();
        machine.cageOutMaterial = desk.cageOut;
        machine.cleanMaterials = desk.cleanSkins;
        // Here the desk's own animator needs the working bool; the other kinds declare it on the
        // worker figure.
        desk.deskAnimator->DeclareBool(std::string(TagManager::WORKING_BOOL_ANIM));
        desk.machine = &machine;
        break;
      }
      // These desks have a worker figure but no pad, so desk.pad stays null, and they are given no
      // clean skins.
      case DeskKind::Nails:
      case DeskKind::Ribbon: {
        auto& machine = root.AddComponent<NailTrimmingMachines>();
        machine.isNailTrimingMachine = kind == DeskKind::Nails;
        machine.circleSlider = engine::HandleTo(desk.ring = &Ring(w, root));
        machine.workerCollider = engine::HandleTo(root.Find<engine::BoxCollider>());
        machine.workerAnimation = engine::HandleTo(desk.workerAnimator = &WorkerFigure(w, root));
        machine.ps =
            engine::HandleTo(&w.CreateObject("Sparkles", &root).AddComponent<engine::ParticleEffect>());
        // Being enabled does not start the effect, so when it plays, something has started it
        // explicitly.
        machine.ps->playWhenEnabled = false;
        machine.cageOutMaterial = desk.cageOut;
        desk.machine = &machine;
        break;
      }
    }
    desk.machine->material_machine_enter_pos = engine::HandleTo(&table.GetTransform());
    desk.machine->anim = engine::HandleTo(desk.deskAnimator);

    SceneObject& inputZone = Marker(w, "Input", &root, desk.InputAt());
    WorkZone(inputZone);
    auto& inputGrid = inputZone.AddComponent<StackSystem>();
    inputGrid.materialDropPos = engine::HandleTo(
        &Marker(w, "InputDropPos", &inputZone, origin + Vector3(-3.5f, 0.f, 3.f)).GetTransform());
    inputGrid.stackData = &PileSpacing(w);
    // Nothing here assigns input._stackSystem, yet PutOnInputPile dereferences it, so the
    // component must have filled it by then.
    auto& input = inputZone.AddComponent<AddMaterialToMachine>();
    input.level = DeskLevel(kind);
    input._saveProgression = saved;
    input.redEnterArea =
        engine::HandleTo(&w.CreateObject("Marking", &inputZone).AddComponent<engine::SpriteRenderer>());
    desk.input = &input;

    SceneObject& outputZone = Marker(w, "Output", &root, desk.OutputAt());
    WorkZone(outputZone);
    auto& output = outputZone.AddComponent<GetMaterialFromMachine>();
    output._saveProgression = saved;
    output.bluEnterArea =
        engine::HandleTo(&w.CreateObject("Marking", &outputZone).AddComponent<engine::SpriteRenderer>());
    desk.output = &output;
    return root;
  });
  return desk;
}

// The drop position is read first and DropPointHandle is called last, so the animal lies where the
// pile's drop point stood before that call. The list entry is what the machine works from, and
// AnimalOnTable watches it.
SceneObject& PutOnInputPile(World& world, const Desk& desk, int progression, AnimalType type) {
  StackSystem& grid = *desk.input->_stackSystem;
  SceneObject& animal = world.CreateCopy(AnimalTemplate(progression, type), grid.materialDropPos->Position(),
                                         engine::IdentityRotation());
  // Depends on the child order in AnimalTemplate: whatever is child 0 of the body holder gets
  // hidden.
  animal.Find<IAnimal>()->AnimalParentObject()->Child(0).SetActiveSelf(false);
  desk.machine->convertedMaterials.push_back(animal.GetHandle());
  grid.DropPointHandle();
  return animal;
}

// Waits for the whole list to empty, so animals already on the pile have to be taken too within
// the same 2 seconds.
SceneObject& AnimalOnTable(TestWorld& world, const Desk& desk) {
  SceneObject& animal = PutOnInputPile(world.World(), desk, DeskLevel(desk.kind));
  const bool taken = world.RunUntil([&] { return desk.machine->convertedMaterials.empty(); }, 2.0);
  // An ASSERT cannot be used in a function that returns a value. After a failure the test
  // therefore goes on, and the caller receives an animal that may still be on the pile.
  EXPECT_TRUE(taken) << DeskName(desk.kind) << " took nothing onto its table";
  world.RunSeconds(0.2);
  return animal;
}

SceneObject& BodyOf(const SceneObject& animal) {
  return *animal.Find<IAnimal>()->AnimalParentObject();
}

// Differs from a passerby only in its tag and name.
SceneObject& CreateWorker(World& world, const Vector3& at) {
  SceneObject& worker = CreatePasserby(world, at, std::string(TagManager::WORKER_TAG));
  worker.SetName("Worker");
  return worker;
}

}  // namespace salon_test
