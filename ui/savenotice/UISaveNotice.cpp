/*
 * Polls the save state at each update and switches the notice only on a change.
 */
#include "ui/savenotice/UISaveNotice.h"

#include "platform/engine/PlayerPrefs.h"

void UISaveNotice::Update() {
    GameObject* notice = NoticeGo.Get();
    if (!notice) return;
    const bool show = PlayerPrefs::SavingBlocked();
    if (notice->activeSelf() != show) notice->SetActive(show);
}
