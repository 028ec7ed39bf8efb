#pragma once
// Easing: runs an action on a curved time line.
#include "platform/action/ActionInterval.h"

namespace platform {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    double nextEventIn() const override;
    double firstEventAt() const override;

protected:
    explicit ActionEase(RefPtr<FiniteTimeAction> inner)
        : ActionInterval(inner->getDuration()), inner_(std::move(inner)) {}
    // The eased progress for time t (both 0..1), increasing.
    virtual double ease(double t) const = 0;
    // The time at which the eased progress reaches u.
    virtual double inverse(double u) const = 0;

private:
    double eventAfter(double t, double innerEvent) const;
    RefPtr<FiniteTimeAction> inner_;
};

// Starts slowly and speeds up: 1 - cos(t·π/2).
class EaseSineIn : public ActionEase {
public:
    static RefPtr<EaseSineIn> create(RefPtr<FiniteTimeAction> inner);

protected:
    double ease(double t) const override;
    double inverse(double u) const override;

private:
    using ActionEase::ActionEase;
};

}  // namespace platform
