// What the game tells the page (linked with --js-library; the C++ side is app/page.h). The page
// keeps it in window.salon, where the shell shows it and the browser test reads it.

mergeInto(LibraryManager.library, {
  salon_page_scene: function(name) {
    var scene = UTF8ToString(name);
    var salon = window.salon;
    if (salon.firstFrameMs === null) {
      salon.firstFrameMs = performance.now();
      document.body.classList.add('playing');
      if (window.salonBoot) window.salonBoot.started();
    }
    salon.scene = scene;
    if (!(scene in salon.sceneMs)) salon.sceneMs[scene] = performance.now();
    document.documentElement.dataset.scene = scene;
  },

  // Whether build index `index` may load now: its files are in place (app/web/bundles.js).
  salon_page_scene_ready: function(index) {
    return Module['salonBundles'].ready(index) ? 1 : 0;
  },

  salon_page_step: function(milliseconds) {
    var salon = window.salon;
    salon.frames += 1;
    salon.stepTotalMs += milliseconds;
    if (milliseconds > salon.stepMaxMs) salon.stepMaxMs = milliseconds;
  },

  // Quitting has no meaning in a page: the game has stopped and saved, the canvas gives way to a
  // big play button that starts it again.
  salon_page_finished: function(status) {
    window.salon.status = status;
    document.body.classList.remove('playing');
    document.body.classList.add('ended');
    var again = document.getElementById('again');
    if (again) again.focus();
  },
});
