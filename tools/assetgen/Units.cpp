// The unit art of the texture cache and the figures on the title screens.
#include "tools/assetgen/Figures.h"
#include "tools/assetgen/Generator.h"

namespace assetgen {

namespace {
// Any word other than wait and go counts as death; the file name pattern admits just these three.
UnitPose poseFromName(const std::string& name) {
    if (name == "wait") return UnitPose::Wait;
    if (name == "go") return UnitPose::Go;
    return UnitPose::Death;
}
}  // namespace

void addUnitRules(std::vector<Rule>& rules) {
    // AA1_1_wait0.png: block, view, class, pose, frame.
    rules.push_back({Pattern(R"(^(AA|A|BB|B|D)([1-3])_([1-8])_(wait|go|death)([0-3])\.png$)"),
                     image([](Canvas& c, Job& job) {
                         // The groups are read by position: AA1_1_wait0.png gives block AA, view
                         // 1, class 1, pose wait and frame 0.
                         const std::string block = job.str(1);
                         const int view = job.num(2), cls = job.num(3), frame = job.num(5);
                         const UnitPose pose = poseFromName(job.str(4));
                         // Block D is drawn by the dog painter and must leave here, as the letter
                         // tests below would take it for an ordinary friendly unit.
                         if (block == "D") {
                             drawDogFrame(c, cls, view, pose, frame);
                             return;
                         }
                         UnitLook look;
                         // The first letter gives the side and a doubled letter marks a leader, so
                         // BB is an enemy leader.
                         look.enemy = block[0] == 'B';
                         look.leader = block.size() == 2;
                         look.unitClass = cls;
                         drawUnitFrame(c, look, view, pose, frame);
                     })});
}

}  // namespace assetgen
