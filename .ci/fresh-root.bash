# Fresh minimal Debian roots for CI, sourced by .ci/run (as root).
#
# A pristine root of each release (debootstrap --variant=minbase, no package
# lists), made from the Debian mirror the host's own apt reads, is made once
# a day and kept under $fresh_root_cache; every use gets a copy of its own,
# with the host's CA certificates and name servers, /proc, /sys and /dev
# (with /dev/pts) mounted, and the release's downloaded .deb files linked
# into its apt cache. cleanup_fresh_roots, run on exit, stops what still
# runs in the copies, unmounts, links the .deb files they fetched back into
# their release's cache, and removes them; reclaim_fresh_roots removes what
# a run that was killed left behind.

fresh_root_cache=/var/cache/hollowmere-ci
host_debs=/var/cache/apt/archives
# Root's PATH and a user's, as Debian sets them in /etc/profile and login.defs.
root_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
user_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games

fresh_roots=()

# Removes what a run that was killed left behind: the copies whose owner
# (the run's process, named in ROOT.owner) is gone.
reclaim_fresh_roots() {
  mkdir -p "$fresh_root_cache"
  local left owner
  for left in "$fresh_root_cache"/run.* "$fresh_root_cache"/building.*; do
    [ -d "$left" ] || continue
    owner=$(cat "$left.owner" 2>/dev/null) || true
    [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null && continue
    remove_fresh_root "$left" && rm -f "$left.owner" "$left.log"
  done
}

# A new directory in the cache, owned by this run.
new_cache_directory() {
  local directory
  directory=$(mktemp -d "$fresh_root_cache/$1.XXXXXX")
  echo $$ >"$directory.owner"
  echo "$directory"
}

# release_of ROOT: the code name of the release that ROOT holds ("" for
# the host).
release_of() {
  sed -n 's/^VERSION_CODENAME=//p' "$1/etc/os-release" | tr -d '"'
}

# host_mirrors: the host's Debian mirror and its security mirror, a line
# each, as the host's own apt sources name them (in either format): the
# archives of the host's release and of that release's security updates.
host_mirrors() {
  local release uris main security
  release=$(release_of "")
  # What apt would fetch, printed without fetching: 'URI/dists/SUITE/InRelease' ...
  uris=$(apt-get --print-uris update 2>/dev/null | sed -n "s|^'\(.*\)/dists/\([^/]*\)/InRelease' .*|\2 \1|p")
  main=$(awk -v suite="$release" '$1 == suite {print $2; exit}' <<<"$uris")
  security=$(awk -v suite="$release-security" '$1 == suite {print $2; exit}' <<<"$uris")
  if [ -z "$release" ] || [ -z "$main" ] || [ -z "$security" ]; then
    echo "cannot tell the host's Debian mirrors from its apt sources (release '$release'):" >&2
    echo "$uris" >&2
    return 1
  fi
  printf '%s\n' "$main" "$security"
}

# debs_of SUITE: the directory that keeps the .deb files of that release,
# made when there is none; the host's own release starts from the host's
# apt cache.
debs_of() {
  local debs=$fresh_root_cache/debs/$1
  if [ ! -d "$debs" ]; then
    mkdir -p "$debs"
    [ "$1" != "$(release_of "")" ] || link_debs "$host_debs" "$debs"
  fi
  echo "$debs"
}

# pristine_root SUITE: the directory of today's pristine root of that
# release, made when there is none.
pristine_root() {
  local suite=$1 root
  root=$fresh_root_cache/$suite-minbase-$(date -u +%F)
  if [ ! -d "$root" ]; then
    local mirrors building
    mapfile -t mirrors < <(host_mirrors)
    [ ${#mirrors[@]} -eq 2 ] || return 1
    building=$(new_cache_directory building)
    echo "debootstrap --variant=minbase $suite from ${mirrors[0]} into $root" >&2
    if ! debootstrap --variant=minbase --cache-dir="$(debs_of "$suite")" "$suite" "$building" "${mirrors[0]}" \
      >"$building.log" 2>&1; then
      tail -n 30 "$building.log" >&2
      rm -rf --one-file-system "$building" "$building.log" "$building.owner"
      return 1
    fi
    rm -f "$building.log"
    chmod 755 "$building"
    # The sources of Debian's own container image, and its lack of package lists.
    rm -f "$building/etc/apt/sources.list"
    cat >"$building/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: ${mirrors[0]}
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: ${mirrors[1]}
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    find "$building/var/lib/apt/lists" "$building/var/cache/apt" -type f -delete
    # Another run may have made today's root meanwhile; either is as good.
    mv -T "$building" "$root" 2>/dev/null || rm -rf --one-file-system "$building"
    rm -f "$building.owner"
    local old
    for old in "$fresh_root_cache/$suite"-minbase-*; do
      [ "$old" = "$root" ] || rm -rf --one-file-system "$old"
    done
  fi
  echo "$root"
}

# new_fresh_root SUITE: sets fresh_root to the directory of a new copy of
# that release's pristine root, ready to use. (Not in a subshell:
# cleanup_fresh_roots must learn of the copy.)
new_fresh_root() {
  local suite=$1 pristine copy
  pristine=$(pristine_root "$suite")
  copy=$(new_cache_directory run)
  chmod 755 "$copy"
  fresh_roots+=("$copy")
  cp -a "$pristine/." "$copy/"
  link_debs "$(debs_of "$suite")" "$copy/var/cache/apt/archives"
  # The host's network inspects TLS: the root trusts what the host trusts.
  mkdir -p "$copy/etc/ssl/certs" "$copy/usr/local/share/ca-certificates"
  cp /etc/ssl/certs/ca-certificates.crt "$copy/etc/ssl/certs/"
  find /usr/local/share/ca-certificates -maxdepth 1 -name '*.crt' -exec cp -t "$copy/usr/local/share/ca-certificates/" {} +
  # What a container gets from its runtime: the host's name servers, and
  # the loopback's names.
  cp /etc/resolv.conf "$copy/etc/resolv.conf"
  printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >"$copy/etc/hosts"
  mount_in "$copy/proc" -t proc proc
  mount_in "$copy/sys" -t sysfs sysfs
  mount_in "$copy/dev" --bind /dev
  mount_in "$copy/dev/pts" --bind /dev/pts
  mount_in "$copy/dev/shm" -t tmpfs -o mode=1777 tmpfs
  fresh_root=$copy
}

# mount_in TARGET MOUNT-ARGUMENTS...: a private mount, so that nothing
# mounted below it reaches the host.
mount_in() {
  local target=$1
  shift
  mount "$@" "$target"
  mount --make-private "$target"
}

# The mount points in ROOT, the innermost first.
mounts_in() {
  findmnt --list --noheadings --output TARGET | grep "^$1/" | sort --reverse
}

# link_debs FROM TO: hard links (copies, across file systems) of the .deb
# files in FROM that TO lacks.
link_debs() {
  find "$1" -maxdepth 1 -name '*.deb' -exec cp --no-clobber --link -t "$2" {} + 2>/dev/null ||
    find "$1" -maxdepth 1 -name '*.deb' -exec cp --no-clobber -t "$2" {} +
}

# in_fresh_root ROOT USER COMMAND...: COMMAND in ROOT as USER (root or a
# user of the root), with the environment of a new login and no other, and
# without a terminal, as CI has none.
in_fresh_root() {
  local root=$1 user=$2
  shift 2
  local home=/root path=$root_path userspec=()
  if [ "$user" != root ]; then
    home=/home/$user path=$user_path userspec=(--userspec="$user:$user")
  fi
  # In the background, with this shell's standard input, and waited for:
  # a signal that ends this shell then takes effect at once, not when the
  # command ends, and the cleanup on exit stops the command.
  setsid --wait chroot "${userspec[@]}" "$root" /usr/bin/env -i HOME="$home" USER="$user" LOGNAME="$user" PATH="$path" \
    NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt "$@" <&0 &
  wait "$!"
}

# The processes whose root is ROOT, one id a line.
processes_in() {
  local process
  for process in /proc/[0-9]*; do
    [ "$(readlink "$process/root" 2>/dev/null)" != "$1" ] || echo "${process#/proc/}"
  done
}

# Ends what still runs in ROOT, so that it can be unmounted.
stop_processes_in() {
  local root=$1 pids
  for _ in {1..50}; do
    mapfile -t pids < <(processes_in "$root")
    [ ${#pids[@]} -gt 0 ] || return 0
    kill -KILL "${pids[@]}" 2>/dev/null
    sleep 0.1
  done
  echo "still running in $root: ${pids[*]}" >&2
}

# remove_fresh_root ROOT: stops what runs in ROOT, unmounts what is mounted
# in it, keeps the .deb files it fetched and removes it. Goes on past a step
# that fails, to undo all it can.
remove_fresh_root() {
  local - root=$1 target
  set +e
  stop_processes_in "$root"
  while read -r target; do
    umount "$target" 2>/dev/null || umount --lazy "$target"
  done < <(mounts_in "$root")
  [ ! -f "$root/etc/os-release" ] || [ ! -d "$root/var/cache/apt/archives" ] ||
    link_debs "$root/var/cache/apt/archives" "$(debs_of "$(release_of "$root")")"
  if [ -n "$(mounts_in "$root")" ]; then
    echo "still mounted in $root: leaving it" >&2
    return 1
  fi
  rm -rf --one-file-system "$root" "$root.owner"
}

cleanup_fresh_roots() {
  local root
  for root in "${fresh_roots[@]}"; do remove_fresh_root "$root" || true; done
  fresh_roots=()
}
